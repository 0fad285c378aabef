#pragma once
#include "directories/DirectoryWindow.h"

namespace cks {

// "Справочник  групп": the groups of directions for the group statistics.
class TfrmGroups : public CDirectoryWindow {
    Q_OBJECT
public:
    explicit TfrmGroups(const CWindowContext& context);
    ~TfrmGroups() override;

    CDataGrid* dbgEnum;
    CDataGrid* DBGridEh_Directs;
    QComboBox* ComboBox;

protected:
    void masterSaved() override;
};

inline TfrmGroups* frmGroups = nullptr;

}  // namespace cks
