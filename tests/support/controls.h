#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control found by its object name ("Edit7", "Button2", "N27"), as the clerk's
// support desk names it. A control that is missing ends the test at once, naming it, rather than
// failing later on a null pointer.
template <typename T>
T* control(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

template <typename T>
T* control(const QObject& parent, const QString& name) {
    return control<T>(&parent, name);
}
