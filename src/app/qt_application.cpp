#include "app/qt_application.h"

#include <QApplication>

namespace zepo {

int runApplication(int argc, char** argv) {
    QApplication qapp(argc, argv);
    return 0;
}

}  // namespace zepo
