/*
 * A read-only, unwrapped text window that collects trace lines at its end.
 */
#include "app/Logform.h"

#include <QPlainTextEdit>

namespace cks {

TForm_Log::TForm_Log() {
    setWindowTitle(QStringLiteral("Протокол запросов"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(Memo);
    resize(928, 416);
}

// Keeps the global pointer from outliving the window: the main window tests Form_Log before it
// writes a line or opens the log.
TForm_Log::~TForm_Log() { Form_Log = nullptr; }

void TForm_Log::appendLine(const QString& line) { Memo->appendPlainText(line); }

}  // namespace cks
