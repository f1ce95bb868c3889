#pragma once
// Colours written as the designed numbers: a TColor value is 0x00BBGGRR
// (157 is a dark red, 33023 an orange, 10485760 a dark blue).

#include <QColor>

inline QColor colorTColor(unsigned int bgr) {
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}
