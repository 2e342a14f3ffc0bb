// Schema types of the XML Schema namespace that the services share, for soapcpp2.

// A block of bytes carried as base64 text. The three attachment members stay null: content is
// always sent inline.
class xsd__base64Binary {
public:
    unsigned char* __ptr;
    int __size;
    char* id;
    char* type;
    char* options;
};
