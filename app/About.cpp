/*
 * Draws the program's picture in code and shows the about box. The dialog's constructor builds the
 * labels with default notes; showEvent then puts in the zone and the build date, and settles size
 * and position just before the box appears. Version, BuildDate and LocalZone are shared globals,
 * and LocalZone may change after start, so it is read at each showing. programPicture is also used
 * outside the dialog and needs a running GUI application, as it paints on a QPixmap.
 */
#include "app/About.h"

#include "core/Globals.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cks {

QPixmap programPicture() {
    QPixmap picture(105, 81);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 101, 77), 10, 10);
    p.setBrush(QColor(0xf4, 0xe9, 0xc8));
    p.drawRect(QRectF(8, 48, 89, 16));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // Twelve dots, x from 12 to 89. Each step of 7 raises x / 7 by one, so its parity flips and
    // the dots alternate between two rows: x = 12 gives 1 and y 53, x = 19 gives 2 and y 59.
    for (int x = 12; x < 94; x += 7) p.drawEllipse(QPointF(x, (x / 7) % 2 ? 53 : 59), 2, 2);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QRectF(2, 8, 101, 34), Qt::AlignCenter, QStringLiteral("ЦКС"));
    return picture;
}

QString russianDate(const QString& compilerDate) {
    // simplified() folds the double space before a one-digit day to match the single space of the
    // format. The C locale supplies the English month names whatever the default locale is. A
    // stamp that does not parse is returned unchanged.
    const QDate date = QLocale::c().toDate(compilerDate.simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? QLocale(QLocale::Russian).toString(date, QStringLiteral("d MMMM yyyy")) : compilerDate;
}

namespace {

// The box as it was first drawn; it grows where its content needs more.
constexpr QSize kClassicSize(319, 197);

QLabel* centredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("О программе..."));
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    auto* ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setPixmap(programPicture());
    ProgramIcon->setAlignment(Qt::AlignCenter);
    auto* Label1 = centredLabel(QStringLiteral("Программа статистики"), Panel1);
    auto* Label2 = centredLabel(QStringLiteral("ЦКС-Ж"), Panel1);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label_Version = centredLabel(QStringLiteral("Версия: ") + Version, Panel1);
    Label_Notes = centredLabel(QStringLiteral("Центры коммутации сообщений\n"
                                              "железнодорожного транспорта\n"
                                              "Статистика телеграфного обмена"),
                               Panel1);

    auto* panelLayout = new QVBoxLayout(Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{ProgramIcon, Label1, Label2, Label_Version,
                                                      Label_Notes})
        panelLayout->addWidget(w);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    // Zone "141" keeps the notes set in the constructor.
    if (LocalZone != QLatin1String("141"))
        Label_Notes->setText(QStringLiteral("Зона ") + LocalZone + QStringLiteral("\n\n") + russianDate(BuildDate));
    // The notes may just have changed, so the layout is recalculated now to make sizeHint()
    // current. Centring follows the resize because it uses the final size.
    layout()->activate();
    setFixedSize(sizeHint().expandedTo(kClassicSize));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace cks
