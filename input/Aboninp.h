#pragma once
#include "core/DbConnection.h"
#include "widgets/MdiChild.h"
#include "widgets/WindowContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cks {

class CDataGrid;
class CTableModel;

// "Абоненты": the subscribers by index, a block per zone, and the contract
// number of one subscriber at a time.
class TAbonentInput : public CMdiChild {
    Q_OBJECT
public:
    explicit TAbonentInput(const CWindowContext& context);
    ~TAbonentInput() override;

    CDataGrid* Grid;
    QLabel* IndLabel;
    QLabel* SignLabel;
    QLineEdit* DogovorEdit;
    QPushButton* ExecuteButton;

    void GridSelectCell(int row);
    void ExecuteButtonClick();

protected:
    CUnsavedWork unsavedWork() override;

private:
    // Writes the contract typed; false when it is refused (the window says why, the typing stays).
    bool applyContract();
    void FormCreate();
    void DogovorEditChange();

    CDbConnection m_connection;
    CTableModel* m_rows;
    int m_editedRow = -1;
};

inline TAbonentInput* AbonentInput = nullptr;

}  // namespace cks
