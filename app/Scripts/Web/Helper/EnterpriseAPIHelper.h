// The enterprise editions' endpoints: sub-account login, resource filters, and content fetches
// that take no session token.
#pragma once

#include <string>
#include <vector>

#include "Web/Helper/APIHelper.h"
#include "Web/Models/ResourceFilter.h"

class EnterpriseAPIHelper : public APIHelper {
public:
    static void SubAccountLogin(std::string account, std::string password, Reply<Models::AuthResult> callback);
    static void GetResFilters(Reply<std::vector<Models::ResourceFilter>> callback);
    static void GetCarTypeContent(int id, Reply<Models::CarTypeContent> callback);
    static void GetProductContent(int cartypeid, Reply<std::vector<Models::ProductBrand>> callback);

private:
    struct Table;
};
