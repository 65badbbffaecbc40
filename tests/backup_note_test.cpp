// The line that tells of a new backup names it where it stands, escaped.

#include <gtest/gtest.h>

#include <string>

#include "shell/words.h"

namespace zor {
namespace {

// The backup comes in as a bare name and the note puts the file's folder before it, so
// ZORIL0.SVE.BAK beside ../game/ZORIL0.SVE reads ../game/ZORIL0.SVE.BAK. The cases with ESC and
// the single byte 0x9b must come out as visible text, in both names.
TEST(BackupNote, NamesTheBackupInTheFilesFolderAndEscapesBoth) {
    // The 0x9b literals are split because a hex escape would take the digits 31 after it as its
    // own.
    const struct {
        std::string file;
        std::string backup;
        std::string note;
    } cases[] = {
        {"ZOR.EXE", "ZOR.BAK", "Backup of ZOR.EXE written to ZOR.BAK"},
        {"../game/ZORIL0.SVE", "ZORIL0.SVE.BAK",
         "Backup of ../game/ZORIL0.SVE written to ../game/ZORIL0.SVE.BAK"},
        {"/tmp/g/sub/ZOR.EXE", "ZOR.BAK",
         "Backup of /tmp/g/sub/ZOR.EXE written to /tmp/g/sub/ZOR.BAK"},
        {"G\x1b[31mRED.SVE", "G\x1b[31mRED.SVE.BAK",
         "Backup of G\\x1b[31mRED.SVE written to G\\x1b[31mRED.SVE.BAK"},
        {"c\x9b"
         "31m.SVE",
         "c\x9b"
         "31m.SVE.BAK",
         "Backup of c\\x9b31m.SVE written to c\\x9b31m.SVE.BAK"},
    };
    for (const auto& c : cases) EXPECT_EQ(backup_note(c.file, c.backup), c.note) << c.file;
}

}  // namespace
}  // namespace zor
