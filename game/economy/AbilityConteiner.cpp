/*
 * Describes the slot list to the serializer under its saved names.
 */
#include "game/economy/AbilityConteiner.h"

const SerialRecordBinding<AbilityConteiner>& AbilityConteiner::SerialBinding()
{
    static SerialRecordBinding<AbilityConteiner> binding("Game.Shop.AbilityConteiner", true);
    // As a static's initialiser, the registration runs only on the first call.
    static const bool registered =
        (binding.Field("Conteiner", &AbilityConteiner::Conteiner).Register(), true);
    (void)registered;
    return binding;
}
