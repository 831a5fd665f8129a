/*
 * Pairs each enterprise call with a constant table entry and passes it to Send along with the
 * callback and the values. The entry's type parameter is the data type the callback receives, so
 * the two must change together.
 */
#include "Web/Helper/EnterpriseAPIHelper.h"

// The endpoints: path, key list, token flag, reply data and callback style.
struct EnterpriseAPIHelper::Table {
    // The values passed to Send follow the order of this key list: account first, then password.
    // Reordering one side means reordering the other.
    static constexpr Endpoint<Models::AuthResult> SubAccountLogin{"Api/Enterprise/Login", "account,password", false};
    // The only entry here with the token flag set. Its key list is empty, and GetResFilters
    // accordingly passes no values.
    static constexpr Endpoint<std::vector<Models::ResourceFilter>> GetResFilters{"Api/Enterprise/GetResFilters", "",
                                                                                 true};
    static constexpr Endpoint<Models::CarTypeContent> GetCarTypeContent{"Api/CarTypeResource/GetResource", "id", false};
    static constexpr Endpoint<std::vector<Models::ProductBrand>> GetProductContent{"Api/ProductResource/GetProducts",
                                                                                   "cartypeid", false};
};

void EnterpriseAPIHelper::SubAccountLogin(std::string account, std::string password,
                                          Reply<Models::AuthResult> callback) {
    Send(Table::SubAccountLogin, std::move(callback), {std::move(account), std::move(password)});
}

void EnterpriseAPIHelper::GetResFilters(Reply<std::vector<Models::ResourceFilter>> callback) {
    Send(Table::GetResFilters, std::move(callback), {});
}

void EnterpriseAPIHelper::GetCarTypeContent(int id, Reply<Models::CarTypeContent> callback) {
    Send(Table::GetCarTypeContent, std::move(callback), {id});
}

void EnterpriseAPIHelper::GetProductContent(int cartypeid, Reply<std::vector<Models::ProductBrand>> callback) {
    Send(Table::GetProductContent, std::move(callback), {cartypeid});
}
