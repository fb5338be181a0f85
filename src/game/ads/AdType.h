#pragma once

// The advertisement format named in every report of the ads adapter.
enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
