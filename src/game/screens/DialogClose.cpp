/*
 * Pops a dialog with its result, after the fade if there is one.
 */
#include "game/screens/DialogClose.h"

#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/UIPanelManager.h"

void DialogClose::FadeAndPop(DialogTranslateAnim* anim, ObjectArray result) {
    auto pop = [result = std::move(result)] {
        // Looked up only now, as the manager may be gone when the fade ends.
        if (UIPanelManager* manager = UIPanelManager::Instance()) manager->Pop(result);
    };
    if (anim)
        anim->PlayBackwards(pop);
    else
        pop();
}
