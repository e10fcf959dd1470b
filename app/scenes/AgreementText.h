#pragma once
// The user agreement and privacy text shown on the first start, one short line per line of the view.

namespace AgreementText {

const char* Title();
const char* Body();

}  // namespace AgreementText
