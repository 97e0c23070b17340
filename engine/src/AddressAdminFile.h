// admin.txt: optional lines "administrative dong|legal dong" (CP949) in the working folder,
// consulted when one of an address's first four words ends in 동.
//
// Opening the file for every address cost more than resolving it (a failed open alone is a
// path walk in the kernel), so each thread keeps the file's last state: its pairs, or that it
// is missing. The state is checked again, by the file's identity (inode, size, modification
// time), once it is a second old, so an edited or newly placed file takes effect within a
// second.
#pragma once

#include <string_view>

namespace kestrion {

enum class AdminLookup { kMissing, kNoMatch, kMatch };

// Looks `word` up among the left parts of `folder`/admin.txt; the first line that matches gives
// the replacement, which stays valid until the thread's next lookup.
AdminLookup findAdminDong(std::string_view folder, std::u16string_view word, std::u16string_view *replacement);

}  // namespace kestrion
