/*
 * Registers EnrageCombo by name; its behaviour comes from BaseComboEffect.
 */
#include "game/character/EnrageCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool enrageComboType = ComponentTypes::Register<EnrageCombo>("EnrageCombo");
