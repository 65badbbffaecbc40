/*
 * Checks the text dump of a game's rules in two ways: whole, against a second rendering built
 * here, and line by line, against literal text. A dumped_game turns one set of fixture options
 * into the generated tables and into a ZOR.EXE, then reads that program into a model. dump_text
 * works from the model while expected_dump works from the tables, so a mistake in reading the
 * program or in laying out the text shows as a difference. The remaining tests write the dump to
 * disk with dump_rules and check the file, the words shown and the error for a missing folder.
 */
#include "files/text_dump.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "fixture/fixture.h"
#include "operations/rules_files.h"
#include "rules/rules_region.h"
#include "said.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::said;

using testing::temp_folder;

// The expected dump, built from what the generator put into the blocks,
// with stream formatting rather than the printf formats the dump uses.
class expected_dump {
public:
    explicit expected_dump(const fixture::fixture_rules& rules) : rules_(rules) {}

    // Call this once per object: out_ is not cleared, so a second call would return the first text
    // followed by another copy.
    std::string text() {
        for (std::size_t i = 0; i < tech_count; ++i) {
            out_ << std::setw(2) << i << "  " << rules_.tech_names[i] << '\n';
        }
        out_ << "\n       Unit  Rpl  Typ Mov Mx  Atk  Def  Cost  Vis  Carry  Spcl  Tech\n";
        for (std::size_t k = 0; k < unit_count; ++k) unit_line(k);
        out_ << "\n              Improvement   Cost   Maint   Tech\n";
        for (const auto& impr : rules_.improvements) {
            out_ << std::setw(25) << impr.name << "   " << std::setw(4) << int{impr.cost} << "   "
                 << std::setw(5) << int{impr.maint} << "   " << tech_text(impr.tech) << '\n';
        }
        out_ << "\n   Terrain  Mov  Def  Food Prod Trade\n";
        for (const auto& terrain : rules_.terrain) {
            const auto& v = terrain.values;
            out_ << std::setw(10) << terrain.name << "   " << int{v[0]} << "    " << int{v[1]}
                 << "    " << std::setw(2) << int{v[2]} << "   " << std::setw(2) << int{v[3]}
                 << "   " << std::setw(2) << int{v[4]} << '\n';
        }
        out_ << '\n';
        for (std::size_t l = 0; l < leader_count; ++l) leader_line(l);
        return out_.str();
    }

private:
    // Tech numbers 0 to 66 have names; from 67 up the dump says "None", so 66 gives the last name
    // and 67, 200 and 255 all give "None".
    std::string tech_text(std::uint8_t tech) const {
        return tech < 67 ? rules_.tech_names[tech] : "None";
    }

    void unit_line(std::size_t k) {
        const auto& unit = rules_.units[k];
        const auto& v = unit.values;
        // The short record keeps four characters of its name.
        out_ << std::setw(11) << (k == 17 ? unit.name.substr(0, 4) : unit.name);
        // setw holds for the next output only, so each gap is written first and the width set just
        // before its number. A first value of 1 comes out as two blanks of gap and then "  1".
        const int widths[10] = {3, 2, 3, 2, 3, 3, 2, 2, 2, 2};
        const char* gaps[10] = {"  ", "  ", "  ", " ", "  ", "  ", "   ", "   ", "     ", "    "};
        for (std::size_t i = 0; i < 10; ++i) out_ << gaps[i] << std::setw(widths[i]) << int{v[i]};
        out_ << "  " << tech_text(v[10]) << '\n';
    }

    void leader_line(std::size_t l) {
        // Traits missing from the game's leader records.
        static const bool absent[leader_count][3] = {
            {true, false, false},  {false, false, false}, {false, false, false},
            {true, true, false},   {false, false, false}, {true, false, false},
            {false, false, false}, {false, false, false}, {false, false, false},
            {false, false, false}, {true, false, false},  {true, true, false},
            {true, false, false},  {false, false, false},
        };
        // Each text is padded to 13 characters, and the two blanks written after it make 15, the
        // same width as the blanks for an absent trait. "Error" is not padded, so a trait after it
        // moves left.
        static const char* texts[3][3] = {
            {"Aggressive   ", "None         ", "Friendly     "},
            {"Expansionist ", "None         ", "Perfectionist"},
            {"Civilized    ", "None         ", "Militaristic "},
        };
        const auto& leader = rules_.leaders[l];
        out_ << std::setw(12) << leader.name << "  ";
        for (std::size_t t = 0; t < 3; ++t) {
            if (absent[l][t]) {
                out_ << std::string(15, ' ');
                continue;
            }
            const std::uint8_t code = leader.trait_codes[t];
            const char* text = code == 1      ? texts[t][0]
                               : code == 0    ? texts[t][1]
                               : code == 0xFF ? texts[t][2]
                                              : "Error";
            out_ << text << "  ";
        }
        out_ << '\n';
    }

    // Only a reference is kept, so the rules must outlive this object; the tests pass the member
    // of a dumped_game that is still in scope.
    const fixture::fixture_rules& rules_;
    std::ostringstream out_;
};

// getline drops the '\n' that ends the last line without adding an empty one, while empty lines in
// the middle are kept. The indexes and the count of 185 used below rest on that.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct dumped_game {
    fixture::fixture_rules rules;
    rules_model model;
    // The same options go to both generator calls, which is what makes rules and model comparable.
    // A failed read is only noted by EXPECT_TRUE, as a fatal assertion cannot be used in a
    // constructor, so the test carries on with whatever the model holds.
    explicit dumped_game(const fixture::fixture_options& options)
        : rules(fixture::make_fixture_rules(options)) {
        temp_folder folder;
        folder.write("ZOR.EXE", fixture::build_game_exe(options));
        std::ostringstream out;
        EXPECT_TRUE(read_rules_region(model, folder / "ZOR.EXE"));
    }
};

fixture::fixture_options options_with(std::uint32_t seed, bool edge_values) {
    fixture::fixture_options options;
    options.seed = seed;
    options.edge_values = edge_values;
    return options;
}

TEST(DumpText, MatchesTheGeneratedTablesByteForByte) {
    for (const auto& options :
         {options_with(1, false), options_with(7, false), options_with(3, true)}) {
        dumped_game game(options);
        const std::string text = dump_text(game.model);
        EXPECT_EQ(text, expected_dump(game.rules).text()) << "seed " << options.seed;
        // 67 techs, 28 units, 45 improvements, 24 terrains and 14 leaders make 178 lines; three
        // headings and four empty lines bring that to 185.
        EXPECT_EQ(lines_of(text).size(), 185u);
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.substr(text.size() - 2), "\n\n") << "no empty line after the leaders";
    }
}

TEST(DumpText, LinesReadAsTheUserSeesThem) {
    dumped_game game(options_with(3, true));
    const auto lines = lines_of(dump_text(game.model));
    ASSERT_EQ(lines.size(), 185u);
    EXPECT_EQ(lines[0], " 0  Stonecraft");
    EXPECT_EQ(lines[66], "66  Worldsong of Zoril");
    EXPECT_EQ(lines[67], "");
    EXPECT_EQ(lines[68], "       Unit  Rpl  Typ Mov Mx  Atk  Def  Cost  Vis  Carry  Spcl  Tech");
    EXPECT_EQ(lines[98], "              Improvement   Cost   Maint   Tech");
    EXPECT_EQ(lines[145], "   Terrain  Mov  Def  Food Prod Trade");
    EXPECT_EQ(lines[170], "");
    // Unit 17's short record: four characters of its name.
    EXPECT_EQ(lines[69 + 17].substr(0, 11), "       Stor");
    // Tech 66 is the last advance; 67, 255 and 200 are "None".
    EXPECT_TRUE(lines[69 + 5].ends_with("  Worldsong of Zoril")) << lines[69 + 5];
    EXPECT_TRUE(lines[69 + 6].ends_with("  None")) << lines[69 + 6];
    EXPECT_TRUE(lines[69 + 7].ends_with("  None")) << lines[69 + 7];
    // Improvement lines put three blanks before the tech where unit lines put two.
    EXPECT_TRUE(lines[99 + 3].ends_with("   None")) << lines[99 + 3];
    EXPECT_TRUE(lines[99 + 4].ends_with("   None")) << lines[99 + 4];
    EXPECT_TRUE(lines[99 + 44].ends_with("   Worldsong of Zoril")) << lines[99 + 44];
    // The name is 25 characters long and fills its column exactly, so the line has no leading
    // blank and the three blanks of the gap complete the 28.
    EXPECT_EQ(lines[99 + 40].substr(0, 28), "Grand Hall of the Sky Kin   ");
    EXPECT_EQ(lines[146].substr(0, 13), "    Desert   ");
    // Leader 3 lacks trait1 and trait2: thirty blanks keep trait3 in its column.
    const std::string trait3(text_of(game.model.leader_table[3].trait3));
    EXPECT_EQ(lines[171 + 3], "    Halvarde  " + std::string(30, ' ') + trait3 + "  ");
    // Leader 0 lacks trait1 only.
    EXPECT_EQ(lines[171].substr(0, 29), "      Aldric                 ");
    // Leader 1's trait2 code is unknown.
    EXPECT_EQ(lines[172].substr(29, 7), "Error  ");
}

TEST(DumpTables, WritesTheFileAndSaysWhere) {
    dumped_game game(options_with(1, false));
    temp_folder folder;
    // The file starts with 50000 characters of other text, so appending, or writing over the start
    // and leaving the old tail, would fail the comparison below.
    folder.write_text("RULES.TXT", std::string(50000, '#'));
    const auto dumped = dump_rules(game.model, folder / "RULES.TXT");
    ASSERT_TRUE(dumped) << said(dumped);
    EXPECT_EQ(dumped_words(dumped->name), "Dumped to " + (folder / "RULES.TXT") + "\n");
    EXPECT_EQ(folder.read_text("RULES.TXT"), dump_text(game.model)) << "replaced, not appended";
}

TEST(DumpTables, MissingFolderIsReportedAndLeavesNoFile) {
    dumped_game game(options_with(1, false));
    temp_folder folder;
    EXPECT_EQ(said(dump_rules(game.model, folder / "MISSING/X.TXT")),
              (folder / "MISSING/X.TXT") + ": No such file or directory\n\n");
    // A failed dump must neither create the missing folder nor leave a file beside it.
    EXPECT_TRUE(folder.entries().empty());
}

TEST(DumpTables, NameIsNeverUsedAsAFormat) {
    dumped_game game(options_with(1, false));
    temp_folder folder;
    // The percent signs must come through unchanged in both places: the words shown to the user
    // and the name of the file on disk.
    const auto dumped = dump_rules(game.model, folder / "%S%N%D.TXT");
    ASSERT_TRUE(dumped) << said(dumped);
    EXPECT_EQ(dumped_words(dumped->name), "Dumped to " + (folder / "%S%N%D.TXT") + "\n");
    EXPECT_TRUE(folder.exists("%S%N%D.TXT"));
}

}  // namespace
}  // namespace zor
