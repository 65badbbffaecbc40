// What the platform layer promises of names in a folder, whatever system
// keeps the promise: a name that must be free is never taken over, a link
// zoredit did not make is never followed, and a folder's listing is its
// entries alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/file_descriptor.h"
#include "platform/file_names.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;

TEST(PlatformNames, ANameThatMustBeFreeIsNeverTakenOver) {
    const struct {
        const char* call;
        // All the calls are brought to one shape, taking from and to and giving 0 or an errno
        // value, so that one loop can check them. create_new_file has no source, so its wrapper
        // ignores from.
        std::function<int(const std::string& from, const std::string& to)> make;
    } calls[] = {
        {"create_new_file",
         [](const std::string&, const std::string& to) {
             const result<file_descriptor, int> made = create_new_file(to, 0600);
             return made ? 0 : made.error();
         }},
        {"link_new_name", link_new_name},
        {"move_to_free_name", move_to_free_name},
    };
    for (const auto& c : calls) {
        for (const bool dangling_link : {false, true}) {
            if (dangling_link && !testing::can_make_symbolic_links) continue;
            SCOPED_TRACE(std::string(c.call) +
                         (dangling_link ? ", a link to nothing" : ", a file"));
            temp_folder folder;
            folder.write_text("NEW.DAT", "new");
            // The target is relative, so it is looked up beside the link: a call that followed the
            // link would make NOWHERE.DAT in this same folder, which is what the check below looks
            // for.
            if (dangling_link)
                std::filesystem::create_symlink("NOWHERE.DAT", folder / "TAKEN.DAT");
            else
                folder.write_text("TAKEN.DAT", "taken");
            EXPECT_EQ(c.make(folder / "NEW.DAT", folder / "TAKEN.DAT"), EEXIST);
            // A move that gave up its source before finding the target taken would lose the data,
            // so the old name must still read as before after the failure.
            EXPECT_EQ(folder.read_text("NEW.DAT"), "new");
            if (dangling_link)
                EXPECT_FALSE(folder.exists("NOWHERE.DAT"));
            else
                EXPECT_EQ(folder.read_text("TAKEN.DAT"), "taken");
        }
    }
}

TEST(PlatformNames, AFreeNameIsTakenAndTheOldOneGoesOnlyWhenMoved) {
    temp_folder folder;
    folder.write_text("A.DAT", "a");
    // After the link A.DAT and B.DAT are two names of one file. Moving B.DAT to C.DAT then drops
    // one name and must leave A.DAT readable.
    ASSERT_EQ(link_new_name(folder / "A.DAT", folder / "B.DAT"), 0);
    ASSERT_EQ(move_to_free_name(folder / "B.DAT", folder / "C.DAT"), 0);
    EXPECT_EQ(folder.read_text("A.DAT"), "a");
    EXPECT_FALSE(folder.exists("B.DAT"));
    EXPECT_EQ(folder.read_text("C.DAT"), "a");
    folder.write_text("D.DAT", "d");
    // Here the target exists and is meant to be replaced: A.DAT goes from "a" to "d".
    ASSERT_EQ(move_over(folder / "D.DAT", folder / "A.DAT"), 0);
    EXPECT_EQ(folder.read_text("A.DAT"), "d");
    ASSERT_EQ(remove_file(folder / "A.DAT"), 0);
    EXPECT_EQ(remove_file(folder / "A.DAT"), ENOENT);
}

TEST(PlatformNames, UniqueFilesAreNewAndTheUsersAlone) {
    temp_folder folder;
    const std::string start = folder / ".GAME.DAT.zoredit-";
    // Both files get the same start and are held at once, so only the added part can tell their
    // paths apart.
    result<unique_file, int> first = create_unique_file(start);
    result<unique_file, int> second = create_unique_file(start);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->path, second->path);
    for (const unique_file* made : {&*first, &*second}) {
        // This has to be an ASSERT: on a path shorter than start, the substr from start.size()
        // below would throw.
        ASSERT_EQ(made->path.size(), start.size() + unique_name_length);
        EXPECT_EQ(made->path.substr(0, start.size()), start);
        const std::string unique = made->path.substr(start.size());
        EXPECT_TRUE(std::all_of(unique.begin(), unique.end(), [](char c) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        })) << made->path;
        file_facts facts;
        ASSERT_EQ(facts_of_open_file(made->file.get(), facts), 0);
#if !defined(_WIN32)  // no mode bits there: a new file is not read-only
        EXPECT_EQ(facts.access.mode & 0777, 0600u);
#else
        EXPECT_FALSE(facts.read_only);
#endif
    }
}

TEST(PlatformNames, OpeningAnEntryNeitherFollowsALinkNorWaits) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs, and only privileged users make symbolic links";
#else
    temp_folder folder;
    folder.write_text("GAME.DAT", "game");
    std::filesystem::create_symlink("GAME.DAT", folder / "LINK.DAT");
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here. An
    // open_entry that waited would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((folder / "PIPE").c_str(), 0600), 0);
    opened_file opened;
    // ELOOP is what POSIX open gives when told not to follow a link and the last name is one.
    EXPECT_EQ(open_entry(folder / "LINK.DAT", open_for::reading, opened), ELOOP);
    ASSERT_EQ(open_entry(folder / "PIPE", open_for::reading, opened), 0);
    EXPECT_EQ(opened.info.kind, entry_kind::fifo);
    ASSERT_EQ(open_entry(folder / "GAME.DAT", open_for::reading, opened), 0);
    EXPECT_EQ(opened.info.kind, entry_kind::file);
    EXPECT_EQ(opened.info.size, 4);
#endif
}

TEST(PlatformNames, AFolderListsItsEntriesAloneAndALinkResolvesToItsFile) {
    temp_folder folder;
    folder.write_text("GAME.DAT", "game");
    std::filesystem::create_directory(folder / "saves");
    std::vector<std::string> expected{"GAME.DAT", "saves"};
    if (testing::can_make_symbolic_links) {
        std::filesystem::create_symlink("GAME.DAT", folder / "LINK.DAT");
        // expected must stay in sorted order, and by byte value capitals come before lower case,
        // so LINK.DAT goes between GAME.DAT and saves.
        expected.insert(expected.begin() + 1, "LINK.DAT");
    }
    result<std::vector<std::string>, int> names = list_folder(folder.path());
    ASSERT_TRUE(names);
    // The order of a listing is not promised, so it is sorted first. The comparison of whole lists
    // then also rules out "." and "..".
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, expected);
    const result<std::vector<std::string>, int> missing = list_folder(folder / "none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), ENOENT);

    // The temporary folder's own path may run through links, so the expected path is made
    // canonical too.
    const std::string real = std::filesystem::canonical(folder / "GAME.DAT").string();
    EXPECT_EQ(resolve_path(folder / "GAME.DAT"), real);
    if (testing::can_make_symbolic_links) {
        EXPECT_EQ(resolve_path(folder / "LINK.DAT"), real);
    }
    EXPECT_EQ(resolve_path(folder / "none/GAME.DAT"), std::nullopt);
}

}  // namespace
}  // namespace zor
