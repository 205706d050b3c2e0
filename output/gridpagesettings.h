#pragma once

#include <QString>

#include <optional>

namespace jxc {

// The page settings an output bar keeps for its report window: the style and the four margins
// in whole millimetres. A report window starts with these defaults and loses them on closing.
struct GridPageSettings {
    bool Bo_Bg = true; // true: table style 表格 (ruled cells); false: brief style 简报 (three rules)
    qint16 Int_PageTop = 10;
    qint16 Int_PageBottom = 20; // the layout never uses less than 20
    qint16 Int_PageLeft = 10;
    qint16 Int_PageRight = 10;

    friend bool operator==(const GridPageSettings &, const GridPageSettings &) = default;
};

// A margin box's text as whole millimetres: a number, blanks around it allowed, rounded to the
// nearest whole number with halves to even ("12.5" → 12, "13.5" → 14); nothing when the text is
// not a number or the result lies outside −32768…32767.
std::optional<qint16> marginFromText(const QString &text);

} // namespace jxc
