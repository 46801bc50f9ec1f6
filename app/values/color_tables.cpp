/*
 * Answers color-name lookups from four hash tables: plain colors, material swatches, accent
 * swatches and Cupertino colors with their variants. The exported functions hand their own table
 * to the shared find helper, which returns a pointer to the stored entry, or null when the name is
 * not there. A table is built as a function-local static on the first lookup that needs it and is
 * read-only from then on, so the pointers stay good until static objects are destroyed. Keys are
 * matched exactly, so callers must pass lower-case names, and for swatches the base name without a
 * shade.
 */
#include "color_tables.h"

#include <unordered_map>

namespace korvel::color_tables {

namespace {

// The keys are views and own no characters. That works because the keys below are string literals,
// which live as long as the program; a key built at run time would need storage that outlives the
// table.
template <class T>
using Table = std::unordered_map<std::string_view, T>;

// Values are laid out as 0xAARRGGBB. A number in a name is the opacity in percent and ends up in
// the top byte: white10 is 0.10 * 255 = 25.5, rounded to 26 or 0x1A. The two series are separate
// data: white38 carries alpha 0x62 while black38 carries 0x61.
const Table<QRgb>& plainTable() {
    static const Table<QRgb> table{
        {"white", 0xFFFFFFFF},   {"black", 0xFF000000},   {"transparent", 0x00000000}, {"white10", 0x1AFFFFFF},
        {"white12", 0x1FFFFFFF}, {"white24", 0x3DFFFFFF}, {"white30", 0x4DFFFFFF},     {"white38", 0x62FFFFFF},
        {"white54", 0x8AFFFFFF}, {"white60", 0x99FFFFFF}, {"white70", 0xB3FFFFFF},     {"black12", 0x1F000000},
        {"black26", 0x42000000}, {"black38", 0x61000000}, {"black45", 0x73000000},     {"black54", 0x8A000000},
        {"black87", 0xDD000000},
    };
    return table;
}

// Position alone ties a value to its shade: index 0 is 50 and index n from 1 to 9 is n * 100, so
// red 500 sits at index 5 and is 0xFFF44336. Grey alone fills the two extra fields, 350 with
// 0xFFD6D6D6 and 850 with 0xFF303030; the other entries leave both at 0.
const Table<Swatch>& materialTable() {
    // Keep ten values in each list. A shorter list still compiles and fills the missing tail with
    // 0, which is a fully transparent color, while a longer one is rejected.
    static const Table<Swatch> table{
        {"red",
         {{0xFFFFEBEE, 0xFFFFCDD2, 0xFFEF9A9A, 0xFFE57373, 0xFFEF5350, 0xFFF44336, 0xFFE53935, 0xFFD32F2F, 0xFFC62828,
           0xFFB71C1C}}},
        {"pink",
         {{0xFFFCE4EC, 0xFFF8BBD0, 0xFFF48FB1, 0xFFF06292, 0xFFEC407A, 0xFFE91E63, 0xFFD81B60, 0xFFC2185B, 0xFFAD1457,
           0xFF880E4F}}},
        {"purple",
         {{0xFFF3E5F5, 0xFFE1BEE7, 0xFFCE93D8, 0xFFBA68C8, 0xFFAB47BC, 0xFF9C27B0, 0xFF8E24AA, 0xFF7B1FA2, 0xFF6A1B9A,
           0xFF4A148C}}},
        {"deeppurple",
         {{0xFFEDE7F6, 0xFFD1C4E9, 0xFFB39DDB, 0xFF9575CD, 0xFF7E57C2, 0xFF673AB7, 0xFF5E35B1, 0xFF512DA8, 0xFF4527A0,
           0xFF311B92}}},
        {"indigo",
         {{0xFFE8EAF6, 0xFFC5CAE9, 0xFF9FA8DA, 0xFF7986CB, 0xFF5C6BC0, 0xFF3F51B5, 0xFF3949AB, 0xFF303F9F, 0xFF283593,
           0xFF1A237E}}},
        {"blue",
         {{0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9, 0xFF64B5F6, 0xFF42A5F5, 0xFF2196F3, 0xFF1E88E5, 0xFF1976D2, 0xFF1565C0,
           0xFF0D47A1}}},
        {"lightblue",
         {{0xFFE1F5FE, 0xFFB3E5FC, 0xFF81D4FA, 0xFF4FC3F7, 0xFF29B6F6, 0xFF03A9F4, 0xFF039BE5, 0xFF0288D1, 0xFF0277BD,
           0xFF01579B}}},
        {"cyan",
         {{0xFFE0F7FA, 0xFFB2EBF2, 0xFF80DEEA, 0xFF4DD0E1, 0xFF26C6DA, 0xFF00BCD4, 0xFF00ACC1, 0xFF0097A7, 0xFF00838F,
           0xFF006064}}},
        {"teal",
         {{0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC4, 0xFF4DB6AC, 0xFF26A69A, 0xFF009688, 0xFF00897B, 0xFF00796B, 0xFF00695C,
           0xFF004D40}}},
        {"green",
         {{0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7, 0xFF81C784, 0xFF66BB6A, 0xFF4CAF50, 0xFF43A047, 0xFF388E3C, 0xFF2E7D32,
           0xFF1B5E20}}},
        {"lightgreen",
         {{0xFFF1F8E9, 0xFFDCEDC8, 0xFFC5E1A5, 0xFFAED581, 0xFF9CCC65, 0xFF8BC34A, 0xFF7CB342, 0xFF689F38, 0xFF558B2F,
           0xFF33691E}}},
        {"lime",
         {{0xFFF9FBE7, 0xFFF0F4C3, 0xFFE6EE9C, 0xFFDCE775, 0xFFD4E157, 0xFFCDDC39, 0xFFC0CA33, 0xFFAFB42B, 0xFF9E9D24,
           0xFF827717}}},
        {"yellow",
         {{0xFFFFFDE7, 0xFFFFF9C4, 0xFFFFF59D, 0xFFFFF176, 0xFFFFEE58, 0xFFFFEB3B, 0xFFFDD835, 0xFFFBC02D, 0xFFF9A825,
           0xFFF57F17}}},
        {"amber",
         {{0xFFFFF8E1, 0xFFFFECB3, 0xFFFFE082, 0xFFFFD54F, 0xFFFFCA28, 0xFFFFC107, 0xFFFFB300, 0xFFFFA000, 0xFFFF8F00,
           0xFFFF6F00}}},
        {"orange",
         {{0xFFFFF3E0, 0xFFFFE0B2, 0xFFFFCC80, 0xFFFFB74D, 0xFFFFA726, 0xFFFF9800, 0xFFFB8C00, 0xFFF57C00, 0xFFEF6C00,
           0xFFE65100}}},
        {"deeporange",
         {{0xFFFBE9E7, 0xFFFFCCBC, 0xFFFFAB91, 0xFFFF8A65, 0xFFFF7043, 0xFFFF5722, 0xFFF4511E, 0xFFE64A19, 0xFFD84315,
           0xFFBF360C}}},
        {"brown",
         {{0xFFEFEBE9, 0xFFD7CCC8, 0xFFBCAAA4, 0xFFA1887F, 0xFF8D6E63, 0xFF795548, 0xFF6D4C41, 0xFF5D4037, 0xFF4E342E,
           0xFF3E2723}}},
        {"bluegrey",
         {{0xFFECEFF1, 0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C, 0xFF607D8B, 0xFF546E7A, 0xFF455A64, 0xFF37474F,
           0xFF263238}}},
        {"grey",
         {{0xFFFAFAFA, 0xFFF5F5F5, 0xFFEEEEEE, 0xFFE0E0E0, 0xFFBDBDBD, 0xFF9E9E9E, 0xFF757575, 0xFF616161, 0xFF424242,
           0xFF212121},
          0xFFD6D6D6,
          0xFF303030}},
    };
    return table;
}

// The keys keep the accent suffix, so blueaccent is found here and blue only in the material
// table. Shades go by position: the 200 shade of blueaccent is index 1, 0xFF448AFF. Brown,
// bluegrey and grey have no accent entry, so a lookup for brownaccent gives null.
const Table<AccentSwatch>& accentTable() {
    static const Table<AccentSwatch> table{
        {"redaccent", {{0xFFFF8A80, 0xFFFF5252, 0xFFFF1744, 0xFFD50000}}},
        {"pinkaccent", {{0xFFFF80AB, 0xFFFF4081, 0xFFF50057, 0xFFC51162}}},
        {"purpleaccent", {{0xFFEA80FC, 0xFFE040FB, 0xFFD500F9, 0xFFAA00FF}}},
        {"deeppurpleaccent", {{0xFFB388FF, 0xFF7C4DFF, 0xFF651FFF, 0xFF6200EA}}},
        {"indigoaccent", {{0xFF8C9EFF, 0xFF536DFE, 0xFF3D5AFE, 0xFF304FFE}}},
        {"blueaccent", {{0xFF82B1FF, 0xFF448AFF, 0xFF2979FF, 0xFF2962FF}}},
        {"lightblueaccent", {{0xFF80D8FF, 0xFF40C4FF, 0xFF00B0FF, 0xFF0091EA}}},
        {"cyanaccent", {{0xFF84FFFF, 0xFF18FFFF, 0xFF00E5FF, 0xFF00B8D4}}},
        {"tealaccent", {{0xFFA7FFEB, 0xFF64FFDA, 0xFF1DE9B6, 0xFF00BFA5}}},
        {"greenaccent", {{0xFFB9F6CA, 0xFF69F0AE, 0xFF00E676, 0xFF00C853}}},
        {"lightgreenaccent", {{0xFFCCFF90, 0xFFB2FF59, 0xFF76FF03, 0xFF64DD17}}},
        {"limeaccent", {{0xFFF4FF81, 0xFFEEFF41, 0xFFC6FF00, 0xFFAEEA00}}},
        {"yellowaccent", {{0xFFFFFF8D, 0xFFFFFF00, 0xFFFFEA00, 0xFFFFD600}}},
        {"amberaccent", {{0xFFFFE57F, 0xFFFFD740, 0xFFFFC400, 0xFFFFAB00}}},
        {"orangeaccent", {{0xFFFFD180, 0xFFFFAB40, 0xFFFF9100, 0xFFFF6D00}}},
        {"deeporangeaccent", {{0xFFFF9E80, 0xFFFF6E40, 0xFFFF3D00, 0xFFDD2C00}}},
    };
    return table;
}

// Light, dark, high contrast, dark high contrast; the elevated variants equal these.
constexpr DynamicColor dyn(QRgb c, QRgb d, QRgb hc, QRgb dhc) { return {c, d, hc, dhc, c, d, hc, dhc}; }
// All eight variants.
constexpr DynamicColor dyn8(QRgb c, QRgb d, QRgb hc, QRgb dhc, QRgb e, QRgb de, QRgb hce, QRgb dhce) {
    // The values go in by position and share one type, so two swapped arguments would compile and
    // only show as a wrong color in one variant.
    return {c, d, hc, dhc, e, de, hce, dhce};
}

// Opacity is part of these values: the secondary label has alpha 0x99 (60 percent) normally and
// 0xAD in high contrast. In the entries made with dyn8 the elevated light colors equal the plain
// ones and only the dark ones change, as systembackground going from 0xFF000000 to 0xFF1C1C1E.
const Table<DynamicColor>& cupertinoTable() {
    // Four colors are stored under two names each, such as activeblue and systemblue; naming them
    // once keeps both entries equal. They must be declared before the table, whose initializer
    // copies them.
    static const DynamicColor systemBlue = dyn(0xFF007AFF, 0xFF0A84FF, 0xFF0040DD, 0xFF409CFF);
    static const DynamicColor systemGreen = dyn(0xFF34C759, 0xFF30D158, 0xFF248A3D, 0xFF30DB5B);
    static const DynamicColor systemOrange = dyn(0xFFFF9500, 0xFFFF9F0A, 0xFFC93400, 0xFFFFB340);
    static const DynamicColor systemRed = dyn(0xFFFF3B30, 0xFFFF453A, 0xFFD70015, 0xFFFF6961);
    // Gray is spelled both ways in the keys: inactivegray and the background grays use an a,
    // systemgrey to systemgrey6 an e. Since matching is exact, the other spelling finds nothing
    // here.
    static const Table<DynamicColor> table{
        {"activeblue", systemBlue},
        {"activegreen", systemGreen},
        {"activeorange", systemOrange},
        {"destructivered", systemRed},
        {"cupertinowhite", DynamicColor::uniform(0xFFFFFFFF)},
        {"cupertinoblack", DynamicColor::uniform(0xFF000000)},
        {"lightbackgroundgray", DynamicColor::uniform(0xFFE5E5EA)},
        {"extralightbackgroundgray", DynamicColor::uniform(0xFFEFEFF4)},
        {"darkbackgroundgray", DynamicColor::uniform(0xFF171717)},
        {"inactivegray", dyn(0xFF999999, 0xFF757575, 0xFF999999, 0xFF757575)},
        {"systemblue", systemBlue},
        {"systemgreen", systemGreen},
        {"systemmint", dyn(0xFF00C7BE, 0xFF63E6E2, 0xFF0C817B, 0xFF66D4CF)},
        {"systemindigo", dyn(0xFF5856D6, 0xFF5E5CE6, 0xFF3634A3, 0xFF7D7AFF)},
        {"systemorange", systemOrange},
        {"systempink", dyn(0xFFFF2D55, 0xFFFF375F, 0xFFD30F45, 0xFFFF6482)},
        {"systembrown", dyn(0xFFA2845E, 0xFFAC8E68, 0xFF7F6545, 0xFFB59469)},
        {"systempurple", dyn(0xFFAF52DE, 0xFFBF5AF2, 0xFF8944AB, 0xFFDA8FFF)},
        {"systemred", systemRed},
        {"systemteal", dyn(0xFF5AC8FA, 0xFF64D2FF, 0xFF0071A4, 0xFF70D7FF)},
        {"systemcyan", dyn(0xFF32ADE6, 0xFF64D2FF, 0xFF0071A4, 0xFF70D7FF)},
        {"systemyellow", dyn(0xFFFFCC00, 0xFFFFD60A, 0xFFA05A00, 0xFFFFD426)},
        {"systemgrey", dyn(0xFF8E8E93, 0xFF8E8E93, 0xFF6C6C70, 0xFFAEAEB2)},
        {"systemgrey2", dyn(0xFFAEAEB2, 0xFF636366, 0xFF8E8E93, 0xFF7C7C80)},
        {"systemgrey3", dyn(0xFFC7C7CC, 0xFF48484A, 0xFFAEAEB2, 0xFF545456)},
        {"systemgrey4", dyn(0xFFD1D1D6, 0xFF3A3A3C, 0xFFBCBCC0, 0xFF444446)},
        {"systemgrey5", dyn(0xFFE5E5EA, 0xFF2C2C2E, 0xFFD8D8DC, 0xFF363638)},
        {"systemgrey6", dyn(0xFFF2F2F7, 0xFF1C1C1E, 0xFFEBEBF0, 0xFF242426)},
        {"label", dyn(0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF)},
        {"secondarylabel", dyn(0x993C3C43, 0x99EBEBF5, 0xAD3C3C43, 0xADEBEBF5)},
        {"tertiarylabel", dyn(0x4C3C3C43, 0x4CEBEBF5, 0x423C3C43, 0x61EBEBF5)},
        {"quaternarylabel", dyn(0x2D3C3C43, 0x28EBEBF5, 0x3D3C3C43, 0x3DEBEBF5)},
        {"systemfill", dyn(0x33787880, 0x5B787880, 0x47787880, 0x6E787880)},
        {"secondarysystemfill", dyn(0x28787880, 0x51787880, 0x3D787880, 0x66787880)},
        {"tertiarysystemfill", dyn(0x1E767680, 0x3D767680, 0x2E767680, 0x4C767680)},
        {"quaternarysystemfill", dyn(0x14747480, 0x2D767680, 0x28747480, 0x42767680)},
        {"placeholdertext", dyn(0x4C3C3C43, 0x4CEBEBF5, 0x603C3C43, 0x60EBEBF5)},
        {"systembackground",
         dyn8(0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF1C1C1E, 0xFFFFFFFF, 0xFF242426)},
        {"secondarysystembackground",
         dyn8(0xFFF2F2F7, 0xFF1C1C1E, 0xFFEBEBF0, 0xFF242426, 0xFFF2F2F7, 0xFF2C2C2E, 0xFFEBEBF0, 0xFF363638)},
        {"tertiarysystembackground",
         dyn8(0xFFFFFFFF, 0xFF2C2C2E, 0xFFFFFFFF, 0xFF363638, 0xFFFFFFFF, 0xFF3A3A3C, 0xFFFFFFFF, 0xFF444446)},
        {"systemgroupedbackground",
         dyn8(0xFFF2F2F7, 0xFF000000, 0xFFEBEBF0, 0xFF000000, 0xFFF2F2F7, 0xFF1C1C1E, 0xFFEBEBF0, 0xFF242426)},
        {"secondarysystemgroupedbackground",
         dyn8(0xFFFFFFFF, 0xFF1C1C1E, 0xFFFFFFFF, 0xFF242426, 0xFFFFFFFF, 0xFF2C2C2E, 0xFFFFFFFF, 0xFF363638)},
        {"tertiarysystemgroupedbackground",
         dyn8(0xFFF2F2F7, 0xFF2C2C2E, 0xFFEBEBF0, 0xFF363638, 0xFFF2F2F7, 0xFF3A3A3C, 0xFFEBEBF0, 0xFF444446)},
        {"separator", dyn(0x493C3C43, 0x99545458, 0x5E3C3C43, 0xAD545458)},
        {"opaqueseparator", dyn(0xFFC6C6C8, 0xFF38383A, 0xFFC6C6C8, 0xFF38383A)},
        {"link", dyn(0xFF007AFF, 0xFF0984FF, 0xFF007AFF, 0xFF0984FF)},
    };
    return table;
}

// Shared by the four lookups; T is the stored type and follows from the table passed in. The
// result points into the table, so the caller neither owns nor frees it.
template <class T>
const T* find(const Table<T>& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Test the pointer, not the color: transparent is a real entry whose value is 0, so a zero color
// does not mean a miss.
const QRgb* plain(std::string_view lowerName) { return find(plainTable(), lowerName); }
const Swatch* material(std::string_view lowerBase) { return find(materialTable(), lowerBase); }
const AccentSwatch* accent(std::string_view lowerBase) { return find(accentTable(), lowerBase); }
// Gives the whole set of variants; picking one for the current brightness, contrast and elevation
// is left to the caller.
const DynamicColor* cupertino(std::string_view lowerName) { return find(cupertinoTable(), lowerName); }

}  // namespace korvel::color_tables
