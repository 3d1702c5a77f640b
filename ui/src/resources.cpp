// The icons compiled into the ui library: a static library must register
// them itself.
#include "ui/resources.h"

#include <QtGlobal>

static void registerIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace tervo::ui {
void loadResources() {
    registerIcons();
}
}  // namespace tervo::ui
