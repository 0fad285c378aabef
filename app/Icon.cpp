// cksstat-icon FILE SIZE: the program's picture as a square PNG icon for the
// desktop menus (the package installs it); the build runs it, it is not installed.
#include "app/About.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int size = arguments.size() == 3 ? arguments.at(2).toInt() : 0;
    if (size <= 0) {
        std::fputs("usage: cksstat-icon FILE.png SIZE\n", stderr);
        return 2;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QPixmap picture = cks::programPicture().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&icon).drawPixmap((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    if (icon.save(arguments.at(1), "PNG")) return 0;
    std::fprintf(stderr, "cksstat-icon: cannot write %s\n", qPrintable(arguments.at(1)));
    return 1;
}
