/*
 * Qt stacks override cursors, so nested objects must end in the reverse order of their creation.
 */
#include "widgets/Scursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace cks {

CSqlCursor::CSqlCursor(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(QCursor(shape)); }

CSqlCursor::~CSqlCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace cks
