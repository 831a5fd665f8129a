// Who sends a verification code; sent as the form field "channel".
#pragma once

enum class SMSChannel {
    Server = 0,
    Mob = 1,
    MobAPP = 4,
    Email = 5,
};
