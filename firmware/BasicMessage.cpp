/*
 * A message object that holds one transfer status for the firmware page.
 */
#include "firmware/BasicMessage.h"

BasicMessage::BasicMessage (int statusToCarry)
    : status (statusToCarry)
{
}

BasicMessage::~BasicMessage() = default;
