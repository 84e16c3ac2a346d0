#pragma once

#include "registry_store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace versanto {

// Every value the editor keeps between runs, with the default each takes when it cannot be
// read. The window fills it from its widgets at close and applies it at start.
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
    std::u16string defaultArtist = u"Unknown";
    std::u16string defaultAlbum = u"Unknown";
    std::u16string defaultEditor = u"Unknown";
    std::int32_t defaultLanguage = 31; // English; always 0..143 after loading
    // An empty face leaves the font's designed face as it is.
    std::u16string fontName = u"Tahoma";
    std::int32_t fontSize = 9; // points
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    std::u16string lastFile; // presets the open dialog; nothing is opened from it

    friend bool operator==(const Settings &, const Settings &) = default;
};

// HKEY_USERS, below which the settings key lies.
inline constexpr RegistryStore::Root kSettingsRoot = RegistryStore::Root::Users;
inline constexpr std::string_view kSettingsKey = ".DEFAULT\\Software\\Morvale\\Versanto";
inline constexpr std::int32_t kSettingsVersion = 402;

// Opens (creating) the settings key and reads every value; a value that is absent, of another
// type or unreadable takes its default, and a language outside 0..143 becomes 0. Never fails.
Settings loadSettings(RegistryStore &store);

// Opens (creating) the settings key, writes all seventeen values in their fixed order ending
// with "Version" = 402, and commits. Returns the store's error text on failure, in which case
// the stored settings stay as they were.
std::optional<std::u16string> storeSettings(RegistryStore &store, const Settings &settings);

} // namespace versanto
