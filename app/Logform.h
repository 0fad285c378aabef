#pragma once
#include "widgets/MdiChild.h"

class QPlainTextEdit;

namespace cks {

// The SQL trace: one line per event of the connection while the window is open.
class TForm_Log : public CMdiChild {
    Q_OBJECT
public:
    TForm_Log();
    ~TForm_Log() override;

    void appendLine(const QString& line);
    QPlainTextEdit* Memo = nullptr;
};

inline TForm_Log* Form_Log = nullptr;

}  // namespace cks
