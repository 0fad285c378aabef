#pragma once
#include <QLayout>
#include <QList>

namespace cks {

// Lays its widgets out left to right at their preferred sizes, going on in a
// new line where the width runs out, so that nothing is squeezed unreadable.
class CFlowLayout : public QLayout {
public:
    explicit CFlowLayout(QWidget* parent = nullptr);
    ~CFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    void insertWidget(int index, QWidget* widget);
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures); the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};

}  // namespace cks
