#pragma once

// Tells the player that no rewarded advertisement is ready.
void ShowAdNotReadyToast();
