# Build settings: every value the game must not hard-code lives here and can be
# overridden on the cmake command line (-DTRAPWISE_SUPPORT_EMAIL=...).
set(TRAPWISE_VERSION_CODE 1 CACHE STRING "Installed version code")
set(TRAPWISE_VERSION_NAME "${PROJECT_VERSION}" CACHE STRING "Version name shown to the player")
set(TRAPWISE_PRODUCT_NAME "Trapwise" CACHE STRING "Product name")
# Reverse-DNS id of the desktop entry, the icon, the AppStream metadata and
# the window's class; the default follows the placeholder domain of the
# support address.
set(TRAPWISE_APP_ID "example.trapwise.Trapwise" CACHE STRING "Desktop application id")
set(TRAPWISE_SUPPORT_EMAIL "support@trapwise.example" CACHE STRING "Support e-mail address")
set(TRAPWISE_ANALYTICS_B_APP_KEY "5f0c2a7e9b3d4e1f8a6c0b2d" CACHE STRING "Analytics service B application key (24 hex chars)")
set(TRAPWISE_ANALYTICS_B_CHANNEL "GooglePlay" CACHE STRING "Analytics service B channel id")
set(TRAPWISE_AD_BANNER_UNITS "ca-sim-banner-1;ca-sim-banner-2;ca-sim-banner-3" CACHE STRING "Banner ad unit ids")
set(TRAPWISE_AD_INTERSTITIAL_UNITS "ca-sim-inter-1;ca-sim-inter-2;ca-sim-inter-3" CACHE STRING "Interstitial ad unit ids")
set(TRAPWISE_AD_REWARDED_UNITS "ca-sim-reward-1;ca-sim-reward-2;ca-sim-reward-3" CACHE STRING "Rewarded ad unit ids")
# Where the remote configuration document is fetched from (http, https or
# file URL). Empty: no fetch, the built-in values stay. The environment
# variable TRAPWISE_REMOTE_CONFIG_URL or --remote-config override it at run time.
set(TRAPWISE_REMOTE_CONFIG_URL "" CACHE STRING "Remote configuration document URL (empty: off)")

if(NOT TRAPWISE_ANALYTICS_B_APP_KEY MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "TRAPWISE_ANALYTICS_B_APP_KEY must be lower-case hexadecimal")
endif()
string(LENGTH "${TRAPWISE_ANALYTICS_B_APP_KEY}" _key_len)
if(NOT _key_len EQUAL 24)
    message(FATAL_ERROR "TRAPWISE_ANALYTICS_B_APP_KEY must have 24 characters")
endif()

if(TRAPWISE_REMOTE_CONFIG_URL MATCHES "[\"\\\\ ]")
    message(FATAL_ERROR "TRAPWISE_REMOTE_CONFIG_URL must not hold quotes, backslashes or spaces")
endif()

function(_trapwise_cxx_list OUT)
    set(items "")
    foreach(v IN LISTS ARGN)
        string(APPEND items "\"${v}\", ")
    endforeach()
    set(${OUT} "${items}" PARENT_SCOPE)
endfunction()
_trapwise_cxx_list(TRAPWISE_AD_BANNER_UNITS_CXX ${TRAPWISE_AD_BANNER_UNITS})
_trapwise_cxx_list(TRAPWISE_AD_INTERSTITIAL_UNITS_CXX ${TRAPWISE_AD_INTERSTITIAL_UNITS})
_trapwise_cxx_list(TRAPWISE_AD_REWARDED_UNITS_CXX ${TRAPWISE_AD_REWARDED_UNITS})

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(TRAPWISE_DEBUG_BUILD true)
else()
    set(TRAPWISE_DEBUG_BUILD false)
endif()
# A development build may fall back to the assets of the tree it was built
# from; a release build must not know that tree: an installed game would pick
# up a developer's folder, and two builds from two folders would differ.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_dev_fallback ON)
else()
    set(_dev_fallback OFF)
endif()
option(TRAPWISE_SOURCE_ASSETS_FALLBACK "Look for the source tree's assets when none are installed (development builds)"
       ${_dev_fallback})
if(TRAPWISE_SOURCE_ASSETS_FALLBACK)
    set(TRAPWISE_SOURCE_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
else()
    set(TRAPWISE_SOURCE_ASSETS_DIR "")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
