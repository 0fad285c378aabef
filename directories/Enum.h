#pragma once
#include "directories/DirectoryWindow.h"

namespace cks {

// "Справочник объединений": the unions of directions for mutual settlements.
class TfrmEnum : public CDirectoryWindow {
    Q_OBJECT
public:
    explicit TfrmEnum(const CWindowContext& context);
    ~TfrmEnum() override;

    CDataGrid* dbgEnum;
    CDataGrid* DBGridEh_Directs;
    QComboBox* ComboBox;
};

inline TfrmEnum* frmEnum = nullptr;

}  // namespace cks
