#pragma once
#include "core/DbConnection.h"
#include "widgets/WindowContext.h"

#include <QWidget>

namespace cks {

class CDataGrid;
class CEditTableModel;
class CTableEditor;

// "Своя зона": the directory of the company's own zones, a window of its own.
// Closing asks about unsaved rows, then only hides it; the main window's own-zone
// list follows every save.
class TfrmZibZone : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZibZone(const CWindowContext& context);
    ~TfrmZibZone() override;

    CEditTableModel* tZibZone;
    CTableEditor* DBNavigator1;  // the grid with its navigator bar
    CDataGrid* DBGridEh1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();

    CWindowContext m_context;
    CDbConnection m_connection;
    bool m_read = false;
};

inline TfrmZibZone* frmZibZone = nullptr;

}  // namespace cks
