#pragma once

#include <QFileDialog>
#include <functional>

namespace vcl::qt {

// Qt's file dialog opens at its smallest size, with its size, type and date columns cut to the
// widths of English samples ("25 Dec…:38:39", "Тек…ент"): nothing is remembered between runs that
// would give it the size a user chose last time. This sizes those columns to the texts they hold
// in the dialog's language and, when the dialog is about to be shown, widens it until every column
// shows whole beside the name, within the screen; `place` then puts it where it belongs.
void ShowColumnsWhole(QFileDialog& dialog, std::function<void()> place);

} // namespace vcl::qt
