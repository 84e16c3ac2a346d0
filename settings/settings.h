#pragma once

#include "association/registry_store.h"
#include "core/document.h"
#include "core/prompt.h"

#include <cstdint>
#include <optional>
#include <string>

namespace versanto {

// Every value the editor keeps between runs, with the default each takes when it cannot be
// read. The window applies it at start and fills it from its widgets at close:
//   Settings s = loadSettings(*createSettingsStore());
//   ...
//   if (auto error = storeSettings(*createSettingsStore(), s))
//       showErrorReport(*error); // and close all the same
// For the bounds it takes QWidget::normalGeometry() (geometry() is the maximised one).
struct Settings
{
    // The window's normal (restored) rectangle: for a maximised or minimised window, the one it
    // returns to. Applied as stored, without any check against the screen.
    std::int32_t left = 10;
    std::int32_t top = 10;
    std::int32_t width = 600;
    std::int32_t height = 380;
    bool viewPanel = true;
    bool viewStatus = true;
    // "DefaultArtist", "DefaultAlbum", "DefaultEditor", "DefaultLanguage" (always 0..143
    // after loading; 31 is English).
    DocumentDefaults defaults;
    // "FontName", "FontSize" (points), "FontBold", "FontItalic", "FontUnderline". An empty
    // family leaves the font's designed face as it is.
    FontSpec font{u"Tahoma", 9, false, false, false};
    std::u16string lastFile; // presets the open dialog; nothing is opened from it
};

bool operator==(const Settings &a, const Settings &b);

#ifdef _WIN32
// The user's own branch: the default user's (HKEY_USERS\.DEFAULT) is not the users' to write.
inline constexpr RegistryStore::Root kSettingsRoot = RegistryStore::Root::CurrentUser;
inline constexpr std::string_view kSettingsKey = "Software\\Morvale\\Versanto";
#else
// The section the user's settings file holds them in.
inline constexpr RegistryStore::Root kSettingsRoot = RegistryStore::Root::Users;
inline constexpr std::string_view kSettingsKey = ".DEFAULT\\Software\\Morvale\\Versanto";
#endif
inline constexpr std::int32_t kSettingsVersion = 402;

// Opens (creating) the settings key and reads every value; a value that is absent, of another
// type or unreadable takes its default, and a language outside 0..143 becomes 0. Never fails.
Settings loadSettings(RegistryStore &store);

// Opens (creating) the settings key, writes all seventeen values in their fixed order ending
// with "Version" = 402, and commits. Returns the store's error text on failure, in which case
// the stored settings stay as they were.
std::optional<std::u16string> storeSettings(RegistryStore &store, const Settings &settings);

} // namespace versanto
