/*
 * Passes a reload request on by raising the assigned signal.
 */
#include "ui/ui_pause_menu_reload.h"

void UIPauseMenuReload::Reload() {
    reload->Raise();
}
