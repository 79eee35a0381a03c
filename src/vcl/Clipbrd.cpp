#include "Clipbrd.h"

#include "qt/QtConversions.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vcl {

void TClipboard::SetAsText(const AnsiString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString shown = qt::ToQString(text);
    clipboard->setText(shown, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        clipboard->setText(shown, QClipboard::Selection);
    }
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
