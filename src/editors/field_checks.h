#pragma once
// The checks behind the editors' tech and trait columns. The form engine
// calls one when the cursor leaves a field (and for the fields it checks on
// F10 or before a row scrolls away), passing the field's text as it stands,
// padded to the field's width. A refused entry keeps the typed text; the
// form then shows its "Field value is too large or small" message.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/rules_model.h"

namespace zor {

struct check_result {
    bool accepted = false;
    // The text to put into the field when accepted; nullopt leaves the
    // field as it is.
    std::optional<std::string> shown;
    // When refused: what the field takes, in words for the user.
    std::string allowed;
};

// Tech column of the unit editor, on record `record` of the units it is
// given (the rules' unit_table, or a saved game's units). A field the user has not
// changed since it was drawn passes as it is, and nothing is written: the
// record keeps the tech it was read with, whatever its text would look up
// to. A changed field accepts "NONE" in any case (tech 255, "None") or an
// advance name in any case with trailing blanks; on acceptance the record's
// tech and tech_name are written at once and the name as spelled in
// tech_names is shown. The names' own trailing blanks take part in the
// comparison. When two names match, the later advance wins. Empty text,
// unknown names and a record outside the table are refused, and nothing is
// written. A refusal says that no advance has that name.
check_result check_unit_tech(const rules_model& model, std::span<unit_rec> units,
                             std::size_t record, std::string_view text, bool changed);

// The same on improvements, except that the names' own trailing blanks are
// cut before the comparison.
check_result check_impr_tech(const rules_model& model, std::span<impr_rec> improvements,
                             std::size_t record, std::string_view text, bool changed);

// Trait columns 1..3 of the leader editor. A field the user has not changed
// since it was drawn passes whatever it holds. Otherwise the first letter,
// in any case, picks the row (trait1 A/N/F, trait2 E/N/P, trait3 C/N/M) and
// its full 13-character trait text is shown; any other start is refused.
// They write nothing into leader_table: the form copies the shown text in
// when F10 is confirmed. A refusal names the three words.
check_result check_trait1(std::string_view text, bool changed);
check_result check_trait2(std::string_view text, bool changed);
check_result check_trait3(std::string_view text, bool changed);

}  // namespace zor
