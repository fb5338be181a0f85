/*
 * Slides a dialog in when it is pushed; its close button plays the exit and then pops the panel
 * stack. Without an animation it pops at once, and without a button it adds no way to close.
 */
#include "game/ui/SampleDialogPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(SampleDialogPanel)

void SampleDialogPanel::Init() {
    if (anim) anim->PlayForward(0, nullptr);
    if (!btClose) return;
    btClose->onClick.AddListener([this] {
        // Captures nothing and looks up the manager when it runs, which may be after the fade.
        auto pop = [] {
            if (UIPanelManager* m = UIPanelManager::Instance()) m->Pop({});
        };
        if (anim)
            anim->PlayBackwards(pop);
        else
            pop();
    });
}

bool SampleDialogPanel::Deserialize(engine::FieldReader& reader) {
    DialogTranslateAnim* a = anim.get();
    engine::Button* b = btClose.get();
    if (!BaseUIPanel::Deserialize(reader) || !reader.ReadComponent("anim", a) ||
        !reader.ReadComponent("btClose", b))
        return false;
    anim = a;
    btClose = b;
    return true;
}
