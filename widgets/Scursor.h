#pragma once
#include <Qt>

namespace cks {

// Shows the busy cursor over the whole program for as long as the object lives,
// so every way out of a long database operation puts the previous cursor back.
class CSqlCursor {
public:
    explicit CSqlCursor(Qt::CursorShape shape = Qt::BusyCursor);
    ~CSqlCursor();
    CSqlCursor(const CSqlCursor&) = delete;
    CSqlCursor& operator=(const CSqlCursor&) = delete;
};

}  // namespace cks
