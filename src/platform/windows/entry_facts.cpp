#include "platform/entry_facts.h"

#include "base/printable_name.h"
#include "platform/windows/windows_text.h"

namespace zor {

// Every file counts as the running user's (file_facts.cpp): the name is
// the user's own.
std::string owner_name(file_owner owner) {
    wchar_t name[257] = {};
    DWORD length = 257;
    if (::GetUserNameW(name, &length) && length > 1)
        return printable_name(utf8_of(std::wstring(name, length - 1)));
    return "user " + std::to_string(owner.id);
}

bool may_write_by_mode(const file_facts& facts) {
    return (facts.access.mode & FILE_ATTRIBUTE_READONLY) == 0;
}

}  // namespace zor
