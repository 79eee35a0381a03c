#pragma once

// Colours, fonts, cursors and pictures as the program's units name them.

#include "vcl/core/AnsiString.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vcl {

// 0x00BBGGRR for plain colours; system colours carry the high bit and the platform's index of the
// colour; clDefault is the marker for "the control's default colour".
using TColor = std::uint32_t;

inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clSilver = 0xC0C0C0;

// System colours: the platform's colours for the parts of its windows. In the program's own windows
// they keep the values of the platform's standard scheme, whatever the desktop's theme.
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clDefault = 0x20000000;

enum class TFontStyle { Regular, Bold };
inline constexpr TFontStyle fsRegular = TFontStyle::Regular;
inline constexpr TFontStyle fsBold = TFontStyle::Bold;

// A face name, a height (negative: the character height in pixels without internal leading), a
// style and a colour. No character set: the layer shows all text as Unicode, converted from its
// Windows-1251 bytes, so a font's character set would change nothing on the screen.
struct TFont {
    AnsiLiteral Name;
    int Height = -11;
    TFontStyle Style = fsRegular;
    TColor Color = clWindowText;

    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TCursor { crDefault, crHandPoint };
using enum TCursor;

// A decoded picture of the program's resources; shared, never changed after loading.
class TPicture;
// The picture of that resource name. A name that no resource has is a fault of the design data and
// raises std::logic_error, so it shows at start-up.
std::shared_ptr<const TPicture> LoadPicture(std::string_view name);

} // namespace vcl
