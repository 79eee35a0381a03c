/*
 * Turns Windows-1251 text into a QString through a table, one UTF-16 unit per byte.
 */
#include "DisplayText.h"

#include "vcl/core/Cp1251Table.h"

namespace vcl::qt {

QString ToQString(std::string_view cp1251) {
    // Uninitialized is fine only because the loop writes all size() elements.
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char byte : cp1251) {
        *to++ = QChar(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

} // namespace vcl::qt
