/*
 * Reads and writes the editor's Settings through a RegistryStore, always under the same root and
 * key. Loading opens the key, creating it if needed. Each value is read with the struct's own
 * default as fallback, the language index is clamped, and the key is closed. Storing writes every
 * field plus a version number and commits, turning any StoreError into its message text. Both
 * functions leave the key closed on return, whichever path they take.
 */
#include "settings.h"

#include "text_codec.h"

namespace versanto {

namespace {

// Valid DefaultLanguage values are 0..kLanguageCount-1; a stored 144 or -1 is reset to 0.
constexpr std::int32_t kLanguageCount = 144;

} // namespace

Settings loadSettings(RegistryStore &store)
{
    // The key is created on a first run; when even that fails every read takes its default.
    store.selectRoot(kSettingsRoot);
    store.openKey(kSettingsKey, true);

    // Starts from the struct defaults, and each read passes the current field as its fallback, so
    // a missing "Width" leaves 600.
    Settings s;
    s.left = readIntegerDef(store, "Left", s.left);
    s.top = readIntegerDef(store, "Top", s.top);
    s.width = readIntegerDef(store, "Width", s.width);
    s.height = readIntegerDef(store, "Height", s.height);
    s.viewPanel = readBoolDef(store, "ViewPanel", s.viewPanel);
    s.viewStatus = readBoolDef(store, "ViewStatus", s.viewStatus);
    s.defaultArtist = readStringDef(store, "DefaultArtist", s.defaultArtist);
    s.defaultAlbum = readStringDef(store, "DefaultAlbum", s.defaultAlbum);
    s.defaultEditor = readStringDef(store, "DefaultEditor", s.defaultEditor);
    s.defaultLanguage = readIntegerDef(store, "DefaultLanguage", s.defaultLanguage);
    // Out of range falls to "(Unknown)", not to the English default.
    if (s.defaultLanguage < 0 || s.defaultLanguage >= kLanguageCount)
        s.defaultLanguage = 0;
    s.fontName = readStringDef(store, "FontName", s.fontName);
    s.fontSize = readIntegerDef(store, "FontSize", s.fontSize);
    s.fontBold = readBoolDef(store, "FontBold", s.fontBold);
    s.fontItalic = readBoolDef(store, "FontItalic", s.fontItalic);
    s.fontUnderline = readBoolDef(store, "FontUnderline", s.fontUnderline);
    s.lastFile = readStringDef(store, "LastFile", s.lastFile);
    store.closeKey();
    return s;
}

std::optional<std::u16string> storeSettings(RegistryStore &store, const Settings &s)
{
    // A failure at any step, from opening the key through the commit, lands in the one handler
    // below.
    try {
        store.selectRoot(kSettingsRoot);
        // Unlike loading, a key that cannot be opened stops the store here, so no value is written
        // into another key.
        if (!store.openKey(kSettingsKey, true))
            throw StoreError("Failed to create the settings key.");
        store.writeInteger("Left", s.left);
        store.writeInteger("Top", s.top);
        store.writeInteger("Width", s.width);
        store.writeInteger("Height", s.height);
        store.writeBool("ViewPanel", s.viewPanel);
        store.writeBool("ViewStatus", s.viewStatus);
        store.writeText("DefaultArtist", s.defaultArtist);
        store.writeText("DefaultAlbum", s.defaultAlbum);
        store.writeText("DefaultEditor", s.defaultEditor);
        store.writeInteger("DefaultLanguage", s.defaultLanguage);
        store.writeText("FontName", s.fontName);
        store.writeInteger("FontSize", s.fontSize);
        store.writeBool("FontBold", s.fontBold);
        store.writeBool("FontItalic", s.fontItalic);
        store.writeBool("FontUnderline", s.fontUnderline);
        store.writeText("LastFile", s.lastFile);
        // Written last among the values, just before the commit.
        store.writeInteger("Version", kSettingsVersion);
        store.commit();
    } catch (const StoreError &e) {
        // The key is closed on the error path as well, so the store never stays open after a
        // failed save.
        store.closeKey();
        // The exception text is UTF-8 and is converted to UTF-16 for the error report.
        return fromUtf8(e.what());
    }
    store.closeKey();
    return std::nullopt;
}

} // namespace versanto
