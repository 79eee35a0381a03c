/*
 * Builds one QIcon from the built-in PNGs found under a name, and throws rather than return an
 * empty or partial icon.
 */
#include "WindowIcon.h"

#include "BuiltInPng.h"
#include "vcl/core/Resources.h"

#include <QPixmap>
#include <stdexcept>
#include <string>

namespace vcl::qt {

QIcon LoadWindowIcon(std::string_view name) {
    QIcon icon;
    for (const std::span<const unsigned char> bytes : FindIconSizes(name)) {
        const QImage image = DecodeBuiltInPng(bytes);
        if (image.isNull()) {
            throw std::logic_error("a size of the icon " + std::string(name) + " does not decode");
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    // With no sizes found the loop adds nothing, which leaves the icon null.
    if (icon.isNull()) {
        throw std::logic_error("the program has no icon named " + std::string(name));
    }
    return icon;
}

} // namespace vcl::qt
