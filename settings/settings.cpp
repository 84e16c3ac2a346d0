#include "settings/settings.h"

#include "core/text_codec.h"

namespace versanto {

namespace {

constexpr std::int32_t kLanguageCount = 144;

} // namespace

bool operator==(const Settings &a, const Settings &b)
{
    const DocumentDefaults &x = a.defaults;
    const DocumentDefaults &y = b.defaults;
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.viewPanel == b.viewPanel && a.viewStatus == b.viewStatus && x.artist == y.artist &&
           x.album == y.album && x.editor == y.editor && x.language == y.language &&
           a.font == b.font && a.lastFile == b.lastFile;
}

Settings loadSettings(RegistryStore &store)
{
    // The key is created on a first run; when even that fails every read takes its default.
    store.selectRoot(kSettingsRoot);
    store.openKey(kSettingsKey, true);

    Settings s;
    s.left = readIntegerDef(store, "Left", s.left);
    s.top = readIntegerDef(store, "Top", s.top);
    s.width = readIntegerDef(store, "Width", s.width);
    s.height = readIntegerDef(store, "Height", s.height);
    s.viewPanel = readBoolDef(store, "ViewPanel", s.viewPanel);
    s.viewStatus = readBoolDef(store, "ViewStatus", s.viewStatus);
    s.defaults.artist = readStringDef(store, "DefaultArtist", s.defaults.artist);
    s.defaults.album = readStringDef(store, "DefaultAlbum", s.defaults.album);
    s.defaults.editor = readStringDef(store, "DefaultEditor", s.defaults.editor);
    s.defaults.language = readIntegerDef(store, "DefaultLanguage", s.defaults.language);
    // Out of range falls to "(Unknown)", not to the English default.
    if (s.defaults.language < 0 || s.defaults.language >= kLanguageCount)
        s.defaults.language = 0;
    s.font.family = readStringDef(store, "FontName", s.font.family);
    s.font.pointSize = readIntegerDef(store, "FontSize", s.font.pointSize);
    s.font.bold = readBoolDef(store, "FontBold", s.font.bold);
    s.font.italic = readBoolDef(store, "FontItalic", s.font.italic);
    s.font.underline = readBoolDef(store, "FontUnderline", s.font.underline);
    s.lastFile = readStringDef(store, "LastFile", s.lastFile);
    store.closeKey();
    return s;
}

std::optional<std::u16string> storeSettings(RegistryStore &store, const Settings &s)
{
    try {
        store.selectRoot(kSettingsRoot);
        if (!store.openKey(kSettingsKey, true))
            throw StoreError("Failed to create the settings key.");
        store.writeInteger("Left", s.left);
        store.writeInteger("Top", s.top);
        store.writeInteger("Width", s.width);
        store.writeInteger("Height", s.height);
        store.writeBool("ViewPanel", s.viewPanel);
        store.writeBool("ViewStatus", s.viewStatus);
        store.writeText("DefaultArtist", s.defaults.artist);
        store.writeText("DefaultAlbum", s.defaults.album);
        store.writeText("DefaultEditor", s.defaults.editor);
        store.writeInteger("DefaultLanguage", s.defaults.language);
        store.writeText("FontName", s.font.family);
        store.writeInteger("FontSize", s.font.pointSize);
        store.writeBool("FontBold", s.font.bold);
        store.writeBool("FontItalic", s.font.italic);
        store.writeBool("FontUnderline", s.font.underline);
        store.writeText("LastFile", s.lastFile);
        store.writeInteger("Version", kSettingsVersion);
        store.commit();
    } catch (const StoreError &e) {
        store.closeKey();
        return fromUtf8(e.what());
    }
    store.closeKey();
    return std::nullopt;
}

} // namespace versanto
