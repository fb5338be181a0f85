#include "game/services/RemoteConfigManager.h"

// The fetch path (defaults registered with the service, fetch and activate,
// the version gate) comes with the screens; the initial values serve until then.
