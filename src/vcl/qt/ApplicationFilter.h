#pragma once

// An event filter that watches the whole Qt application, installed once per application object:
// every form's window asks for it when it is made, and the application object deletes it when it
// goes, so a later application object gets one of its own.

#include <QApplication>
#include <QPointer>

namespace vcl::qt {

// `Filter` is a QObject made with its parent, here the application object.
template <class Filter> void InstallApplicationFilter() {
    static QPointer<Filter> installed;
    if (installed == nullptr) {
        installed = new Filter(QApplication::instance());
        QApplication::instance()->installEventFilter(installed);
    }
}

} // namespace vcl::qt
