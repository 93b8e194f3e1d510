/*
 * Hands the arguments, less the program name, to isRenderCommand and starts the matching run.
 */
#include "app/qt_application.h"
#include "app/qt_render_command.h"

int main(int argc, char** argv) {
    if (zepo::isRenderCommand(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)))
        return zepo::runRenderCommand(argc, argv);
    return zepo::runApplication(argc, argv);
}
