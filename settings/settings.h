// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/prompt.h"

#include <QByteArray>
#include <QSettings>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace versanto {

// Every value the editor keeps between runs, with the default each takes when it cannot be
// read. The window applies it at start and fills it from its widgets at close:
//   Settings s = loadSettings(*openUserSettings());
//   ...
//   if (auto error = storeSettings(*openUserSettings(), s))
//       showErrorReport(*error); // and close all the same
struct Settings
{
    // "WindowGeometry": the window's place, size and maximised state as
    // QWidget::saveGeometry() gives them, for restoreGeometry(); empty when none is stored.
    QByteArray windowGeometry;
    // "Left", "Top", "Width", "Height": the normal rectangle earlier versions stored instead.
    // Read only to place the window once when no geometry is stored (else the first-run place
    // below); never written, and removed by the next store. The window keeps either on a
    // screen (window/window_bounds.h).
    std::int32_t left = 10;
    std::int32_t top = 10;
    std::int32_t width = 600;
    std::int32_t height = 380;
    bool viewPanel = true;
    bool viewStatus = true;
    // "FollowPlayback": Playback > Follow playback keeps the sung line in view.
    bool followPlayback = false;
    // "WordTiming": Tag > Word timing, F5 stamps words.
    bool wordTiming = false;
    // "ViewWaveform": Option > Waveform, the song's waveform below the editor while the
    // built-in player holds a song.
    bool viewWaveform = true;
    // "DefaultArtist", "DefaultAlbum", "DefaultEditor", "DefaultLanguage" (always 0..143
    // after loading; 31 is English).
    DocumentDefaults defaults;
    // "FillFromLastSong": Option > Fill in song information from the last song.
    bool fillFromLastSong = true;
    // "FontName", "FontSize" (points), "FontBold", "FontItalic", "FontUnderline". An empty
    // family leaves the font's designed face as it is.
    FontSpec font{u"Tahoma", 9, false, false, false};
    std::u16string lastFile; // presets the open dialog; nothing is opened from it
    // "Player": the outside player chosen in Playback > Player (an MPRIS name such as "mpv", or
    // "Winamp"); empty for the built-in player first.
    std::u16string player;
    // "LrclibServer": the base address of the online lyrics database.
    std::u16string lrclibServer = u"https://lrclib.net";
    // "Language": the language chosen in Option > Language, applied at the next start: empty
    // for the system's, "en" for English, else a translation's code ("zh_CN", "ja"...).
    std::u16string language;
};

bool operator==(const Settings &a, const Settings &b);

inline constexpr std::int32_t kSettingsVersion = 403;

// The current user's settings, a fresh object for each load and each store. On Windows the
// registry key HKEY_CURRENT_USER\Software\Morvale\Versanto; elsewhere the INI file
// Versanto/Versanto.ini in the user's config folder ($XDG_CONFIG_HOME, else ~/.config), looked
// up anew at every call. No machine-wide fallback is read.
std::unique_ptr<QSettings> openUserSettings();

// Reads every value. A value that is absent or not of its own kind takes its default: an
// integer or truth value must be a REG_DWORD in the registry and a whole number in a file, a
// text REG_SZ or REG_EXPAND_SZ (unexpanded) in the registry. A file that could not be read or
// parsed gives all the defaults (a file QSettings cannot parse is copied to NAME.damaged for
// the user). A language outside 0..143 becomes 0. Never fails.
Settings loadSettings(QSettings &store);

// Writes every value but the four old bounds, ending with "Version" = 403: integers and truth
// values (1 or 0) as REG_DWORD, texts as REG_SZ cut at any NUL, "LastFile" as an absolute path,
// the geometry as Qt's byte array (REG_BINARY in the registry). The old bounds are removed. A file is
// replaced whole by one that holds these values alone, readable by its owner only; one that
// could not be read or parsed is moved to NAME.damaged first. Returns the text for the general
// error report when the values could not be written.
std::optional<std::u16string> storeSettings(QSettings &store, const Settings &settings);

} // namespace versanto
