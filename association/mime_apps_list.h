// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versanto {

// Edits of a mimeapps.list file that leave every other line as it was: comments, other groups,
// other types, other desktop environments' choices.

// The desktop ids listed for `mimeType` in [Default Applications], in order.
std::vector<std::string> defaultApplications(std::string_view contents, std::string_view mimeType);

// Puts `desktopId` first in the default list of `mimeType`, keeping any other ids after it so
// that removing ours later brings the previous choice back. Adds the group when it is missing.
std::string withDefaultApplication(std::string_view contents, std::string_view mimeType,
                                   std::string_view desktopId);

// Takes `desktopId` out of every list of [Default Applications] and [Added Associations];
// a key left without ids goes.
std::string withoutApplication(std::string_view contents, std::string_view desktopId);

} // namespace versanto
