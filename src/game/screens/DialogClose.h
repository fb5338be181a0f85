#pragma once
#include "game/core/ObjectArray.h"

class DialogTranslateAnim;

// How the dialogs leave: fade out, then pop with their result. Without an
// animation the pop comes at once.
class DialogClose {
  public:
    static void FadeAndPop(DialogTranslateAnim* anim, ObjectArray result);
};
