#pragma once
#include <QHeaderView>
#include <QList>
#include <QStringList>

namespace cks {

// Horizontal header whose titles have levels separated by "|", shown as stacked bands:
// neighbouring columns with the same upper levels share one band over them, and a title
// with fewer levels than the header stretches its last level down to the bottom.
class CMultiLevelHeader : public QHeaderView {
    Q_OBJECT
public:
    // One painted cell of the header: visible sections and stacked levels it covers.
    struct Band {
        int firstVisual = 0;
        int lastVisual = 0;
        int firstLevel = 0;
        int lastLevel = 0;
        QString text;
    };

    explicit CMultiLevelHeader(QWidget* parent = nullptr);

    static QStringList levelsOf(const QString& title);
    int levelCount() const;
    // Bands crossing the section at a visual index, top level first.
    QList<Band> bandsAt(int visualIndex) const;

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QStringList levelsAt(int visualIndex) const;
    // Next or previous shown section from a visual index, -1 past the ends.
    int shownNeighbour(int visualIndex, int step) const;
    bool sharesBand(int visualIndex, int otherVisual, int level) const;
    int levelHeight() const;
    void paintBand(QPainter& painter, const Band& band) const;
    void titlesChanged(Qt::Orientation changed);
};

}  // namespace cks
