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
#include "rules/table_columns.h"

namespace zor {

// Whether a value typed into a field fits the rules (a tech name, a
// leader's trait), what the field then shows, or what it takes instead.
// to_form_result (editor_form.h) makes it the form's field_verdict.
struct value_check {
    bool accepted = false;
    // The text to put into the field when accepted; nullopt leaves the
    // field as it is.
    std::optional<std::string> shown;
    // When refused: what the field takes, in words for the user.
    std::string allowed;
};

// The tech column of a table (unit_tech_column or impr_tech_column). A
// field the user has not changed since it was drawn passes as it is: its
// record keeps the tech it was read with, whatever its text would look up
// to. A changed field accepts "NONE" in any case (shown "None") or an
// advance name in any case with trailing blanks (find_tech_entry, the
// column saying whether the names' own trailing blanks are cut), and shows
// the name as spelled in tech_names; when two names match, the later
// advance wins. Empty text and unknown names are refused, saying that no
// advance has that name. The check writes nothing: the field's binding
// (bind_tech) sets tech and tech_name when the form stores the text.
value_check check_tech(const rules_model& model, const tech_column& column, std::string_view text,
                       bool changed);

// Trait columns 1..3 of the leader editor. A field the user has not changed
// since it was drawn passes whatever it holds. Otherwise the first letter,
// in any case, picks the row (trait1 A/N/F, trait2 E/N/P, trait3 C/N/M) and
// its full 13-character trait text is shown; any other start is refused.
// They write nothing into leader_table: the form copies the shown text in
// when F10 is confirmed. A refusal names the three words.
value_check check_trait1(std::string_view text, bool changed);
value_check check_trait2(std::string_view text, bool changed);
value_check check_trait3(std::string_view text, bool changed);

}  // namespace zor
