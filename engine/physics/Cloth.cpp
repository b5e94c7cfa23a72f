/*
 * Registers Cloth by name during static initialization, so documents can name it.
 */
#include "engine/physics/Cloth.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

namespace
{
const bool clothType = ComponentTypes::Register<Cloth>("Cloth");
} // namespace
