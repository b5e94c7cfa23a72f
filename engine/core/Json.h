#pragma once

// The one JSON of the game: the value, its reader and its writer.
#include "engine/core/JsonReader.h"
#include "engine/core/JsonValue.h"
#include "engine/core/JsonWriter.h"
