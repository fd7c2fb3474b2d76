/*
 * Defines the one shared instance; both flags start out false.
 */
#include "shell/SaveSceneFlags.h"

TSaveSceneFlags SaveSceneFlags;
