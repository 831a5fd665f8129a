// The login screen's texts: localisation terms, turned into the current language's text when put on a widget.
#pragma once

#include "engine/Localization.h"

namespace login_texts {

using engine::LocalizedString;

// Inline gives the whole program one object per text, however many source files include this
// header.
inline const LocalizedString login{"CS/LoginView/Common/登录"};
// The trailing underscore is needed because register is a reserved word in C++.
inline const LocalizedString register_{"CS/LoginView/Common/注册"};
inline const LocalizedString bind{"CS/LoginView/Common/绑定手机号"};
inline const LocalizedString accountHeading{"CS/LoginView/Common/账号"};
// The account texts serve the single login field that takes a phone number or an email address;
// with email switched off, the login page uses the phoneNum texts instead.
inline const LocalizedString accountPlaceholder{"CS/LoginView/Common/请输入手机号或邮箱地址"};
inline const LocalizedString accountError{"CS/LoginView/Common/账号不正确"};
inline const LocalizedString accountEmpty{"CS/LoginView/Common/账号不能为空"};
inline const LocalizedString phoneNumHeading{"CS/LoginView/Common/手机号码"};
inline const LocalizedString phoneNumPlaceholder{"CS/LoginView/Common/请输入手机号码"};
inline const LocalizedString phoneNumError{"CS/LoginView/Common/手机号码不正确"};
inline const LocalizedString phoneNumEmpty{"CS/LoginView/Common/手机号不能为空"};
inline const LocalizedString emailHeading{"CS/LoginView/Common/邮箱地址"};
inline const LocalizedString emailPlaceholder{"CS/LoginView/Common/请输入邮箱地址"};
inline const LocalizedString emailError{"CS/LoginView/Common/邮箱地址不正确"};
inline const LocalizedString emailEmpty{"CS/LoginView/Common/邮箱地址不能为空"};
inline const LocalizedString passwordHeading{"CS/LoginView/Common/密码"};
inline const LocalizedString newPasswordHeading{"CS/LoginView/Common/新密码"};
inline const LocalizedString passwordPlaceholder{"CS/LoginView/Common/请输入密码"};
// The limits 8 and 16 are written into the term itself, so a changed length rule needs a new term
// and new translations. Registering and resetting show it; logging in checks only for an empty
// password.
inline const LocalizedString passwordError{"CS/LoginView/Common/密码字符长度为8至16"};
inline const LocalizedString passwordEmpty{"CS/LoginView/Common/密码不能为空"};
inline const LocalizedString resetPassword{"CS/LoginView/Common/重置密码"};
inline const LocalizedString codeHeading{"CS/LoginView/Common/验证码"};
inline const LocalizedString codePlaceholder{"CS/LoginView/Common/请输入验证码"};
inline const LocalizedString codeEmpty{"CS/LoginView/Common/验证码不能为空"};
inline const LocalizedString getCode{"CS/LoginView/Common/获取验证码"};
inline const LocalizedString getCodeAgain{"CS/LoginView/Common/重新获取验证码"};
inline const LocalizedString zoneSelectTitle{"CS/LoginView/Common/选择国际区号"};
// Same Chinese wording as register_, but a separate term, so the link on the login page can be
// translated differently from the register button and heading.
inline const LocalizedString register_LoginPage{"CS/LoginView/LoginPage/注册"};
inline const LocalizedString forgetPassword_LoginPage{"CS/LoginView/LoginPage/忘记密码"};

}  // namespace login_texts
