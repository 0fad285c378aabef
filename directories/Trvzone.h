#pragma once
#include "directories/DirectoryWindow.h"

namespace cks {

// "Обслуживаемая зона": the served statistical zones and the directions of each.
class TfrmTrvZone : public CDirectoryWindow {
    Q_OBJECT
public:
    explicit TfrmTrvZone(const CWindowContext& context);
    ~TfrmTrvZone() override;

    CDataGrid* DBGridEh_Zones;
    CDataGrid* DBGridEh_Directs;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormResize();
};

inline TfrmTrvZone* frmTrvZone = nullptr;

}  // namespace cks
