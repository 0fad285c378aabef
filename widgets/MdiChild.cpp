#include "widgets/MdiChild.h"

namespace cks {

CMdiChild::CMdiChild(QWidget* parent) : QMdiSubWindow(parent) { setAttribute(Qt::WA_DeleteOnClose); }

}  // namespace cks
