// What a verification code is requested for; sent as the form field "type".
#pragma once

enum class SMSType {
    Register = 0,
    Login = 1,
    RegisterBinding = 2,
    ModifyPhone = 3,
    ModifyPassword = 4,
    AccountVerify = 5,
    DeleteAccount = 6,
};
