#!/usr/bin/python3
"""Writes the bundled sample sources (sources/) from the tables below.

The output is deterministic: the same tables always give the same bytes, so the files can be
reviewed as diffs. Names are real; postcodes, codes and numbers are illustrative (see README.md).

    /usr/bin/python3 data/sample/make_sample.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "sources")
DELIVERY = SOURCES

DB_HEADER = ("우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|도로명영문|지하여부|"
             "건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|법정동명|리명|행정동명|"
             "산여부|지번본번|읍면동일련번호|지번부번|구우편번호|우편번호일련번호")
ROAD_RANGE_HEADER = ("구역번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명|도로명영문|지하여부|"
                     "시작건물번호(주)|시작건물번호(부)|끝건물번호(주)|끝건물번호(부)|범위종류")
LOT_RANGE_HEADER = ("구역번호|시도|시도영문|시군구|시군구영문|읍면동|읍면동영문|리명|산여부|행정동|"
                    "시작주번지|시작부번지|끝주번지|끝부번지")
BOX_HEADER = "우편번호|시도|시군구|읍면|사서함명|시작번호(주)|시작번호(부)|끝번호(주)|끝번호(부)|구우편번호"

# Province, English name, administrative code, file stem, first digits of the old postcodes.
PROVINCES = [
    ("서울특별시", "Seoul", 11, "seoul", "1"),
    ("부산광역시", "Busan", 26, "busan", "6"),
    ("대구광역시", "Daegu", 27, "daegu", "7"),
    ("인천광역시", "Incheon", 28, "incheon", "4"),
    ("광주광역시", "Gwangju", 29, "gwangju", "5"),
    ("대전광역시", "Daejeon", 30, "daejeon", "3"),
    ("울산광역시", "Ulsan", 31, "ulsan", "6"),
    ("세종특별자치시", "Sejong-si", 36, "sejong", "3"),
    ("경기도", "Gyeonggi-do", 41, "gyeonggi", "4"),
    ("강원특별자치도", "Gangwon State", 51, "gangwon", "2"),
    ("충청북도", "Chungcheongbuk-do", 43, "chungbuk", "3"),
    ("충청남도", "Chungcheongnam-do", 44, "chungnam", "3"),
    ("전북특별자치도", "Jeonbuk State", 52, "jeonbuk", "5"),
    ("전라남도", "Jeollanam-do", 46, "jeonnam", "5"),
    ("경상북도", "Gyeongsangbuk-do", 47, "gyeongbuk", "7"),
    ("경상남도", "Gyeongsangnam-do", 48, "gyeongnam", "6"),
    ("제주특별자치도", "Jeju-do", 50, "jeju", "6"),
]

# Every city, county and district, one line each:
#   district | English | first postcode | place | road | road in English
# The place is a legal dong, or "읍면=English 리" for an eup or myeon with its ri. Each line is
# the neighbourhood of the district office; the generator adds buildings along the road.
DISTRICTS = {
    "서울특별시": """
종로구|Jongno-gu|03153|수송동|삼봉로|Sambong-ro
중구|Jung-gu|04558|예관동|창경궁로|Changgyeonggung-ro
용산구|Yongsan-gu|04390|이태원동|녹사평대로|Noksapyeong-daero
성동구|Seongdong-gu|04750|행당동|고산자로|Gosanja-ro
광진구|Gwangjin-gu|05026|자양동|자양로|Jayang-ro
동대문구|Dongdaemun-gu|02565|용두동|천호대로|Cheonho-daero
중랑구|Jungnang-gu|02068|신내동|봉화산로|Bonghwasan-ro
성북구|Seongbuk-gu|02848|삼선동5가|보문로|Bomun-ro
강북구|Gangbuk-gu|01071|수유동|도봉로|Dobong-ro
도봉구|Dobong-gu|01331|방학동|마들로|Madeul-ro
노원구|Nowon-gu|01689|상계동|노해로|Nohae-ro
은평구|Eunpyeong-gu|03385|녹번동|은평로|Eunpyeong-ro
서대문구|Seodaemun-gu|03718|연희동|연희로|Yeonhui-ro
마포구|Mapo-gu|03937|성산동|월드컵로|World Cup-ro
양천구|Yangcheon-gu|07950|신정동|목동동로|Mokdongdong-ro
강서구|Gangseo-gu|07658|화곡동|화곡로|Hwagok-ro
구로구|Guro-gu|08284|구로동|가마산로|Gamasan-ro
금천구|Geumcheon-gu|08611|시흥동|시흥대로|Siheung-daero
영등포구|Yeongdeungpo-gu|07260|당산동3가|당산로|Dangsan-ro
동작구|Dongjak-gu|06928|노량진동|장승배기로|Jangseungbaegi-ro
관악구|Gwanak-gu|08832|봉천동|관악로|Gwanak-ro
서초구|Seocho-gu|06750|서초동|남부순환로|Nambusunhwan-ro
강남구|Gangnam-gu|06090|삼성동|학동로|Hakdong-ro
송파구|Songpa-gu|05552|신천동|올림픽로|Olympic-ro
강동구|Gangdong-gu|05397|성내동|성내로|Seongnae-ro
""",
    "부산광역시": """
중구|Jung-gu|48939|대청동2가|중구로|Junggu-ro
서구|Seo-gu|49237|토성동1가|구덕로|Gudeok-ro
동구|Dong-gu|48780|수정동|구청로|Gucheong-ro
영도구|Yeongdo-gu|49025|대교동1가|태종로|Taejong-ro
부산진구|Busanjin-gu|47257|부전동|시민공원로|Simingongwon-ro
동래구|Dongnae-gu|47800|수안동|명륜로|Myeongnyun-ro
남구|Nam-gu|48454|대연동|못골로|Motgol-ro
북구|Buk-gu|46547|구포동|낙동대로|Nakdong-daero
해운대구|Haeundae-gu|48094|중동|해운대로|Haeundae-ro
사하구|Saha-gu|49331|당리동|낙동대로|Nakdong-daero
금정구|Geumjeong-gu|46272|부곡동|중앙대로|Jungang-daero
강서구|Gangseo-gu|46705|대저1동|낙동북로|Nakdongbuk-ro
연제구|Yeonje-gu|47606|연산동|연제로|Yeonje-ro
수영구|Suyeong-gu|48306|광안동|수영로|Suyeong-ro
사상구|Sasang-gu|46988|감전동|학감대로|Hakgam-daero
기장군|Gijang-gun|46065|기장읍=Gijang-eup 대라리|기장대로|Gijang-daero
""",
    "대구광역시": """
중구|Jung-gu|41911|동인동1가|공평로|Gongpyeong-ro
동구|Dong-gu|41071|신암동|아양로|Ayang-ro
서구|Seo-gu|41733|내당동|국채보상로|Gukchaebosang-ro
남구|Nam-gu|42447|봉덕동|이천로|Icheon-ro
북구|Buk-gu|41590|침산동|옥산로|Oksan-ro
수성구|Suseong-gu|42091|범어동|달구벌대로|Dalgubeol-daero
달서구|Dalseo-gu|42700|월성동|학산로|Haksan-ro
달성군|Dalseong-gun|42998|논공읍=Nongong-eup 금포리|비슬로|Biseul-ro
군위군|Gunwi-gun|39020|군위읍=Gunwi-eup 서부리|군청로|Guncheong-ro
""",
    "인천광역시": """
중구|Jung-gu|22331|관동1가|신포로|Sinpo-ro
동구|Dong-gu|22530|송림동|금곡로|Geumgok-ro
미추홀구|Michuhol-gu|22149|주안동|독정이로|Dokjeongi-ro
연수구|Yeonsu-gu|21932|동춘동|원인재로|Woninjae-ro
남동구|Namdong-gu|21547|만수동|소래로|Sorae-ro
부평구|Bupyeong-gu|21354|부평동|부평대로|Bupyeong-daero
계양구|Gyeyang-gu|21067|계산동|계산새로|Gyesansae-ro
서구|Seo-gu|22768|심곡동|서곶로|Seogot-ro
강화군|Ganghwa-gun|23031|강화읍=Ganghwa-eup 관청리|강화대로|Ganghwa-daero
옹진군|Ongjin-gun|23105|백령면=Baengnyeong-myeon 진촌리|백령로|Baengnyeong-ro
""",
    "광주광역시": """
동구|Dong-gu|61464|서남동|서남로|Seonam-ro
서구|Seo-gu|61945|치평동|내방로|Naebang-ro
남구|Nam-gu|61631|봉선동|봉선로|Bongseon-ro
북구|Buk-gu|61194|용봉동|우치로|Uchi-ro
광산구|Gwangsan-gu|62256|송정동|광산로|Gwangsan-ro
""",
    "대전광역시": """
동구|Dong-gu|34624|가오동|동구청로|Donggucheong-ro
중구|Jung-gu|34899|대흥동|중앙로|Jungang-ro
서구|Seo-gu|35242|둔산동|둔산서로|Dunsanseo-ro
유성구|Yuseong-gu|34131|어은동|대학로|Daehak-ro
대덕구|Daedeok-gu|34398|오정동|대전로|Daejeon-ro
""",
    "울산광역시": """
중구|Jung-gu|44481|성남동|학성로|Hakseong-ro
남구|Nam-gu|44677|신정동|돋질로|Dotjil-ro
동구|Dong-gu|44050|서부동|봉수로|Bongsu-ro
북구|Buk-gu|44259|양정동|산업로|Saneop-ro
울주군|Ulju-gun|44955|청량읍=Cheongnyang-eup 율리|청량로|Cheongnyang-ro
""",
    "세종특별자치시": """
||30151|보람동|한누리대로|Hannuri-daero
""",
    "경기도": """
수원시 장안구|Suwon-si Jangan-gu|16314|조원동|송정로|Songjeong-ro
수원시 권선구|Suwon-si Gwonseon-gu|16429|권선동|권선로|Gwonseon-ro
수원시 팔달구|Suwon-si Paldal-gu|16490|인계동|효원로|Hyowon-ro
수원시 영통구|Suwon-si Yeongtong-gu|16677|매탄동|매영로|Maeyeong-ro
성남시 수정구|Seongnam-si Sujeong-gu|13135|태평동|수정로|Sujeong-ro
성남시 중원구|Seongnam-si Jungwon-gu|13260|성남동|광명로|Gwangmyeong-ro
성남시 분당구|Seongnam-si Bundang-gu|13591|정자동|불정로|Buljeong-ro
의정부시|Uijeongbu-si|11622|의정부동|시민로|Simin-ro
안양시 만안구|Anyang-si Manan-gu|14059|안양동|냉천로|Naengcheon-ro
안양시 동안구|Anyang-si Dongan-gu|14067|관양동|시민대로|Simin-daero
부천시 원미구|Bucheon-si Wonmi-gu|14598|중동|길주로|Gilju-ro
부천시 소사구|Bucheon-si Sosa-gu|14728|송내동|경인로|Gyeongin-ro
부천시 오정구|Bucheon-si Ojeong-gu|14449|고강동|고리울로|Goriul-ro
광명시|Gwangmyeong-si|14234|철산동|시청로|Sicheong-ro
평택시|Pyeongtaek-si|17901|비전동|경기대로|Gyeonggi-daero
동두천시|Dongducheon-si|11328|생연동|방죽로|Bangjuk-ro
안산시 상록구|Ansan-si Sangnok-gu|15562|사동|용신로|Yongsin-ro
안산시 단원구|Ansan-si Danwon-gu|15332|고잔동|화랑로|Hwarang-ro
고양시 덕양구|Goyang-si Deogyang-gu|10464|주교동|고양시청로|Goyangsicheong-ro
고양시 일산동구|Goyang-si Ilsandong-gu|10403|장항동|중앙로|Jungang-ro
고양시 일산서구|Goyang-si Ilsanseo-gu|10390|대화동|킨텍스로|KINTEX-ro
과천시|Gwacheon-si|13803|중앙동|관문로|Gwanmun-ro
구리시|Guri-si|11936|교문동|아차산로|Achasan-ro
남양주시|Namyangju-si|12253|금곡동|경춘로|Gyeongchun-ro
오산시|Osan-si|18138|오산동|성호대로|Seongho-daero
시흥시|Siheung-si|14955|장현동|시청로|Sicheong-ro
군포시|Gunpo-si|15830|금정동|청백리길|Cheongbaengni-gil
의왕시|Uiwang-si|16038|고천동|시청로|Sicheong-ro
하남시|Hanam-si|12950|신장동|신평로|Sinpyeong-ro
용인시 처인구|Yongin-si Cheoin-gu|17019|삼가동|중부대로|Jungbu-daero
용인시 기흥구|Yongin-si Giheung-gu|16976|구갈동|기흥로|Giheung-ro
용인시 수지구|Yongin-si Suji-gu|16877|풍덕천동|수지로|Suji-ro
파주시|Paju-si|10932|금촌동|시청로|Sicheong-ro
이천시|Icheon-si|17381|중리동|부악로|Buak-ro
안성시|Anseong-si|17587|봉산동|시청길|Sicheong-gil
김포시|Gimpo-si|10082|사우동|사우중로|Saujung-ro
화성시|Hwaseong-si|18338|남양읍=Namyang-eup 남양리|시청로|Sicheong-ro
광주시|Gwangju-si|12736|송정동|행정타운로|Haengjeongtaun-ro
양주시|Yangju-si|11489|남방동|부흥로|Buheung-ro
포천시|Pocheon-si|11142|신읍동|중앙로|Jungang-ro
여주시|Yeoju-si|12634|홍문동|세종로|Sejong-ro
연천군|Yeoncheon-gun|11017|연천읍=Yeoncheon-eup 차탄리|연천로|Yeoncheon-ro
가평군|Gapyeong-gun|12422|가평읍=Gapyeong-eup 대곡리|석봉로|Seokbong-ro
양평군|Yangpyeong-gun|12554|양평읍=Yangpyeong-eup 양근리|군청앞길|Guncheongap-gil
""",
    "강원특별자치도": """
춘천시|Chuncheon-si|24266|옥천동|시청길|Sicheong-gil
원주시|Wonju-si|26411|무실동|시청로|Sicheong-ro
강릉시|Gangneung-si|25519|홍제동|강릉대로|Gangneung-daero
동해시|Donghae-si|25758|천곡동|천곡로|Cheongok-ro
태백시|Taebaek-si|26034|황지동|태백로|Taebaek-ro
속초시|Sokcho-si|24836|중앙동|중앙로|Jungang-ro
삼척시|Samcheok-si|25934|남양동|중앙로|Jungang-ro
홍천군|Hongcheon-gun|25139|홍천읍=Hongcheon-eup 신장대리|신장대로|Sinjangdae-ro
횡성군|Hoengseong-gun|25236|횡성읍=Hoengseong-eup 읍하리|횡성로|Hoengseong-ro
영월군|Yeongwol-gun|26235|영월읍=Yeongwol-eup 하송리|하송로|Hasong-ro
평창군|Pyeongchang-gun|25374|평창읍=Pyeongchang-eup 하리|군청길|Guncheong-gil
정선군|Jeongseon-gun|26133|정선읍=Jeongseon-eup 봉양리|정선로|Jeongseon-ro
철원군|Cheorwon-gun|24024|갈말읍=Galmal-eup 신철원리|삼부연로|Sambuyeon-ro
화천군|Hwacheon-gun|24128|화천읍=Hwacheon-eup 중리|화천새싹길|Hwacheonsaessak-gil
양구군|Yanggu-gun|24540|양구읍=Yanggu-eup 상리|관공서로|Gwangongseo-ro
인제군|Inje-gun|24633|인제읍=Inje-eup 상동리|인제로|Inje-ro
고성군|Goseong-gun|24732|간성읍=Ganseong-eup 신안리|수성로|Suseong-ro
양양군|Yangyang-gun|25015|양양읍=Yangyang-eup 남문리|군청길|Guncheong-gil
""",
    "충청북도": """
청주시 상당구|Cheongju-si Sangdang-gu|28735|북문로2가|상당로|Sangdang-ro
청주시 서원구|Cheongju-si Seowon-gu|28642|사창동|청남로|Cheongnam-ro
청주시 흥덕구|Cheongju-si Heungdeok-gu|28581|복대동|직지대로|Jikji-daero
청주시 청원구|Cheongju-si Cheongwon-gu|28150|오창읍=Ochang-eup 양청리|중심상업로|Jungsimsangeop-ro
충주시|Chungju-si|27337|금릉동|으뜸로|Eutteum-ro
제천시|Jecheon-si|27136|청전동|의림대로|Uirim-daero
보은군|Boeun-gun|28945|보은읍=Boeun-eup 이평리|군청길|Guncheong-gil
옥천군|Okcheon-gun|29035|옥천읍=Okcheon-eup 금구리|중앙로|Jungang-ro
영동군|Yeongdong-gun|29145|영동읍=Yeongdong-eup 계산리|영동황간로|Yeongdonghwanggan-ro
증평군|Jeungpyeong-gun|27941|증평읍=Jeungpyeong-eup 창동리|광장로|Gwangjang-ro
진천군|Jincheon-gun|27837|진천읍=Jincheon-eup 읍내리|중앙서로|Jungangseo-ro
괴산군|Goesan-gun|28033|괴산읍=Goesan-eup 동부리|임꺽정로|Imkkeokjeong-ro
음성군|Eumseong-gun|27634|음성읍=Eumseong-eup 읍내리|중앙로|Jungang-ro
단양군|Danyang-gun|27032|단양읍=Danyang-eup 별곡리|삼봉로|Sambong-ro
""",
    "충청남도": """
천안시 동남구|Cheonan-si Dongnam-gu|31127|문화동|중앙로|Jungang-ro
천안시 서북구|Cheonan-si Seobuk-gu|31156|불당동|번영로|Beonyeong-ro
공주시|Gongju-si|32547|봉황동|봉황로|Bonghwang-ro
보령시|Boryeong-si|33478|명천동|성주산로|Seongjusan-ro
아산시|Asan-si|31538|온천동|시민로|Simin-ro
서산시|Seosan-si|31970|읍내동|관아문길|Gwanamun-gil
논산시|Nonsan-si|32987|내동|시민로|Simin-ro
계룡시|Gyeryong-si|32832|금암동|장안로|Jangan-ro
당진시|Dangjin-si|31766|읍내동|서부로|Seobu-ro
금산군|Geumsan-gun|32731|금산읍=Geumsan-eup 상리|군청길|Guncheong-gil
부여군|Buyeo-gun|33133|부여읍=Buyeo-eup 동남리|사비로|Sabi-ro
서천군|Seocheon-gun|33646|서천읍=Seocheon-eup 군사리|군청로|Guncheong-ro
청양군|Cheongyang-gun|33335|청양읍=Cheongyang-eup 읍내리|칠갑산로|Chilgapsan-ro
홍성군|Hongseong-gun|32244|홍성읍=Hongseong-eup 오관리|아문길|Amun-gil
예산군|Yesan-gun|32441|예산읍=Yesan-eup 주교리|군청로|Guncheong-ro
태안군|Taean-gun|32144|태안읍=Taean-eup 남문리|군청로|Guncheong-ro
""",
    "전북특별자치도": """
전주시 완산구|Jeonju-si Wansan-gu|55032|서노송동|노송광장로|Nosonggwangjang-ro
전주시 덕진구|Jeonju-si Deokjin-gu|54934|진북동|동부대로|Dongbu-daero
군산시|Gunsan-si|54082|조촌동|시청로|Sicheong-ro
익산시|Iksan-si|54594|남중동|인북로|Inbuk-ro
정읍시|Jeongeup-si|56153|수성동|충정로|Chungjeong-ro
남원시|Namwon-si|55739|하정동|시청로|Sicheong-ro
김제시|Gimje-si|54394|신풍동|중앙로|Jungang-ro
완주군|Wanju-gun|55352|용진읍=Yongjin-eup 운곡리|지암로|Jiam-ro
진안군|Jinan-gun|55433|진안읍=Jinan-eup 군상리|진안로|Jinan-ro
무주군|Muju-gun|55517|무주읍=Muju-eup 읍내리|주계로|Jugye-ro
장수군|Jangsu-gun|55631|장수읍=Jangsu-eup 장수리|호비로|Hobi-ro
임실군|Imsil-gun|55925|임실읍=Imsil-eup 이도리|수정로|Sujeong-ro
순창군|Sunchang-gun|56041|순창읍=Sunchang-eup 순화리|경천로|Gyeongcheon-ro
고창군|Gochang-gun|56431|고창읍=Gochang-eup 교촌리|중앙로|Jungang-ro
부안군|Buan-gun|56332|부안읍=Buan-eup 동중리|당산로|Dangsan-ro
""",
    "전라남도": """
목포시|Mokpo-si|58741|용당동|양을로|Yangeul-ro
여수시|Yeosu-si|59631|학동|시청로|Sicheong-ro
순천시|Suncheon-si|57958|장천동|장명로|Jangmyeong-ro
나주시|Naju-si|58268|빛가람동|시청길|Sicheong-gil
광양시|Gwangyang-si|57751|중동|시청로|Sicheong-ro
담양군|Damyang-gun|57339|담양읍=Damyang-eup 객사리|추성로|Chuseong-ro
곡성군|Gokseong-gun|57533|곡성읍=Gokseong-eup 읍내리|군청로|Guncheong-ro
구례군|Gurye-gun|57645|구례읍=Gurye-eup 봉동리|봉성로|Bongseong-ro
고흥군|Goheung-gun|59542|고흥읍=Goheung-eup 옥하리|고흥군청로|Goheunggungcheong-ro
보성군|Boseong-gun|59440|보성읍=Boseong-eup 보성리|송재로|Songjae-ro
화순군|Hwasun-gun|58128|화순읍=Hwasun-eup 광덕리|오성로|Oseong-ro
장흥군|Jangheung-gun|59338|장흥읍=Jangheung-eup 남동리|장흥로|Jangheung-ro
강진군|Gangjin-gun|59231|강진읍=Gangjin-eup 남성리|강진군청로|Gangjingungcheong-ro
해남군|Haenam-gun|59041|해남읍=Haenam-eup 성내리|군청길|Guncheong-gil
영암군|Yeongam-gun|58438|영암읍=Yeongam-eup 서남리|군청로|Guncheong-ro
무안군|Muan-gun|58530|무안읍=Muan-eup 성남리|무안로|Muan-ro
함평군|Hampyeong-gun|57158|함평읍=Hampyeong-eup 기각리|중앙길|Jungang-gil
영광군|Yeonggwang-gun|57047|영광읍=Yeonggwang-eup 무령리|중앙로|Jungang-ro
장성군|Jangseong-gun|57239|장성읍=Jangseong-eup 영천리|영천로|Yeongcheon-ro
완도군|Wando-gun|59129|완도읍=Wando-eup 군내리|군청로|Guncheong-ro
진도군|Jindo-gun|58913|진도읍=Jindo-eup 남동리|진도대로|Jindo-daero
신안군|Sinan-gun|58831|압해읍=Aphae-eup 신장리|천사로|Cheonsa-ro
""",
    "경상북도": """
포항시 남구|Pohang-si Nam-gu|37749|대잠동|시청로|Sicheong-ro
포항시 북구|Pohang-si Buk-gu|37734|덕산동|중흥로|Jungheung-ro
경주시|Gyeongju-si|38159|동천동|양정로|Yangjeong-ro
김천시|Gimcheon-si|39605|평화동|자산로|Jasan-ro
안동시|Andong-si|36701|명륜동|퇴계로|Toegye-ro
구미시|Gumi-si|39281|송정동|송정대로|Songjeong-daero
영주시|Yeongju-si|36141|휴천동|시청로|Sicheong-ro
영천시|Yeongcheon-si|38822|문외동|시청로|Sicheong-ro
상주시|Sangju-si|37163|무양동|상산로|Sangsan-ro
문경시|Mungyeong-si|36931|모전동|당교로|Danggyo-ro
경산시|Gyeongsan-si|38541|서상동|남매로|Nammae-ro
의성군|Uiseong-gun|37349|의성읍=Uiseong-eup 중리리|군청길|Guncheong-gil
청송군|Cheongsong-gun|37431|청송읍=Cheongsong-eup 월막리|군청로|Guncheong-ro
영양군|Yeongyang-gun|36531|영양읍=Yeongyang-eup 서부리|군청길|Guncheong-gil
영덕군|Yeongdeok-gun|36431|영덕읍=Yeongdeok-eup 남석리|군청길|Guncheong-gil
청도군|Cheongdo-gun|38336|화양읍=Hwayang-eup 범곡리|청화로|Cheonghwa-ro
고령군|Goryeong-gun|40137|대가야읍=Daegaya-eup 지산리|왕릉로|Wangneung-ro
성주군|Seongju-gun|40034|성주읍=Seongju-eup 경산리|성주로|Seongju-ro
칠곡군|Chilgok-gun|39841|왜관읍=Waegwan-eup 왜관리|중앙로|Jungang-ro
예천군|Yecheon-gun|36838|예천읍=Yecheon-eup 서본리|군청길|Guncheong-gil
봉화군|Bonghwa-gun|36230|봉화읍=Bonghwa-eup 내성리|내성로|Naeseong-ro
울진군|Uljin-gun|36332|울진읍=Uljin-eup 읍내리|울진중앙로|Uljinjungang-ro
울릉군|Ulleung-gun|40230|울릉읍=Ulleung-eup 도동리|울릉순환로|Ulleungsunhwan-ro
""",
    "경상남도": """
창원시 의창구|Changwon-si Uichang-gu|51399|사림동|창이대로|Changi-daero
창원시 성산구|Changwon-si Seongsan-gu|51426|중앙동|중앙대로|Jungang-daero
창원시 마산합포구|Changwon-si Masanhappo-gu|51716|서성동|3·15대로|3·15-daero
창원시 마산회원구|Changwon-si Masanhoewon-gu|51301|회원동|회원로|Hoewon-ro
창원시 진해구|Changwon-si Jinhae-gu|51667|풍호동|진해대로|Jinhae-daero
진주시|Jinju-si|52681|상대동|동진로|Dongjin-ro
통영시|Tongyeong-si|53048|무전동|통영해안로|Tongyeonghaean-ro
사천시|Sacheon-si|52533|용현면=Yonghyeon-myeon 덕곡리|시청로|Sicheong-ro
김해시|Gimhae-si|50926|부원동|김해대로|Gimhae-daero
밀양시|Miryang-si|50431|내이동|밀양대로|Miryang-daero
거제시|Geoje-si|53276|고현동|계룡로|Gyeryong-ro
양산시|Yangsan-si|50641|중부동|중앙로|Jungang-ro
의령군|Uiryeong-gun|52132|의령읍=Uiryeong-eup 중동리|의병로|Uibyeong-ro
함안군|Haman-gun|52041|가야읍=Gaya-eup 말산리|함안대로|Haman-daero
창녕군|Changnyeong-gun|50331|창녕읍=Changnyeong-eup 교리|군청길|Guncheong-gil
고성군|Goseong-gun|52943|고성읍=Goseong-eup 송학리|성내로|Seongnae-ro
남해군|Namhae-gun|52431|남해읍=Namhae-eup 북변리|망운로|Mangun-ro
하동군|Hadong-gun|52345|하동읍=Hadong-eup 읍내리|군청로|Guncheong-ro
산청군|Sancheong-gun|52230|산청읍=Sancheong-eup 옥산리|산엔청로|Sanencheong-ro
함양군|Hamyang-gun|50035|함양읍=Hamyang-eup 용평리|고운로|Goun-ro
거창군|Geochang-gun|50144|거창읍=Geochang-eup 중앙리|중앙로|Jungang-ro
합천군|Hapcheon-gun|50231|합천읍=Hapcheon-eup 합천리|동서로|Dongseo-ro
""",
    "제주특별자치도": """
제주시|Jeju-si|63122|이도이동|광양로|Gwangyang-ro
서귀포시|Seogwipo-si|63592|서귀동|중앙로|Jungang-ro
""",
}

# Administrative dongs whose legal dong has another name (legal dong -> administrative dong).
ADMIN_OF = {
    ("서울특별시", "강남구", "삼성동"): "삼성2동",
    ("안산시 단원구", "고잔동"): "중앙동",
    ("포항시 북구", "덕산동"): "중앙동",
    ("서귀포시", "서귀동"): "중앙동",
    ("부산광역시", "중구", "대청동2가"): "중앙동",
    ("제주시", "이도이동"): "이도2동",
    ("부산광역시", "강서구", "대저1동"): "대저1동",
}

# Building names along a district's road: the office, then common complexes and buildings.
GENERIC_NAMES = ["", "", "현대아파트", "", "상가", "", "주공아파트", ""]
APARTMENTS = ["현대아파트", "주공아파트", "삼익아파트", "한신아파트", "우성아파트", "대림아파트", "한양아파트",
              "롯데캐슬", "푸르지오", "e편한세상", "자이", "힐스테이트"]

# Streets written by hand, district by district. Columns:
#   postcode, district, eup/myeon ("읍면=English" or ""), road, road in English, underground,
#   building number ("209" or "3-12"), bulk-delivery name, building name,
#   legal dong (or "" for an eup/myeon), ri, administrative dong, lot ("77-6" or "산 12-3")
IN_DEPTH = {
    "서울특별시": """
03171|종로구||세종대로|Sejong-daero|0|209|정부서울청사|정부서울청사|세종로||사직동|77-6
03172|종로구||세종대로|Sejong-daero|0|175||세종문화회관|세종로||사직동|81-3
03186|종로구||세종대로|Sejong-daero|0|149||광화문빌딩|세종로||사직동|211
03172|종로구||세종대로|Sejong-daero|1|172||광화문광장해치마당|세종로||사직동|1-68
03045|종로구||사직로|Sajik-ro|0|161||경복궁|세종로||사직동|1-1
03154|종로구||종로|Jong-ro|0|1|교보생명|교보생명빌딩|종로1가||종로1·2·3·4가동|1
03188|종로구||종로|Jong-ro|0|6||광화문우체국|서린동||종로1·2·3·4가동|154-1
03161|종로구||종로|Jong-ro|0|51||종로타워|종로2가||종로1·2·3·4가동|6
03153|종로구||삼봉로|Sambong-ro|0|43||종로구청|수송동||종로1·2·3·4가동|146-2
03145|종로구||인사동길|Insadong-gil|0|44||쌈지길|관훈동||종로1·2·3·4가동|38
03080|종로구||대학로|Daehak-ro|0|101|서울대학교병원|서울대학교병원|연건동||이화동|28
03086|종로구||대학로|Daehak-ro|0|116|||동숭동||이화동|1-45
03130|종로구||창경궁로|Changgyeonggung-ro|0|240|||명륜2가||혜화동|4
03101|종로구||종로|Jong-ro|0|300|||창신동||창신1동|703
03109|종로구||창신길|Changsin-gil|0|20|||창신동||창신2동|23-1
03116|종로구||지봉로|Jibong-ro|0|25|||숭인동||숭인2동|1344
03004|종로구||평창문화로|Pyeongchangmunhwa-ro|0|60|||평창동||평창동|산 4-2
03004|종로구||평창문화로|Pyeongchangmunhwa-ro|0|68-3|||평창동||평창동|산 4-10
03047|종로구||자하문로|Jahamun-ro|0|77|||창성동||청운효자동|117
03046|종로구||효자로|Hyoja-ro|0|12||국립고궁박물관|세종로||사직동|1-57
06236|강남구||테헤란로|Teheran-ro|0|152||강남파이낸스센터|역삼동||역삼1동|737
06236|강남구||테헤란로|Teheran-ro|0|134||포스코타워역삼|역삼동||역삼1동|679-4
06220|강남구||테헤란로|Teheran-ro|0|212||멀티캠퍼스|역삼동||역삼1동|718-5
06221|강남구||테헤란로|Teheran-ro|0|230|||역삼동||역삼2동|717
06164|강남구||테헤란로|Teheran-ro|0|521||파르나스타워|삼성동||삼성1동|159-8
06164|강남구||영동대로|Yeongdong-daero|0|513|한국무역협회|코엑스|삼성동||삼성1동|159
06164|강남구||영동대로|Yeongdong-daero|0|511||트레이드타워|삼성동||삼성1동|159-1
06083|강남구||봉은사로|Bongeunsa-ro|0|531||봉은사|삼성동||삼성2동|73
06232|강남구||강남대로|Gangnam-daero|1|396||강남역지하쇼핑센터|역삼동||역삼1동|858
06241|강남구||강남대로|Gangnam-daero|0|382||메리츠타워|역삼동||역삼1동|825-2
06284|강남구||삼성로|Samseong-ro|0|212||은마아파트|대치동||대치4동|316
06283|강남구||삼성로51길|Samseong-ro 51-gil|0|37||래미안대치팰리스|대치동||대치1동|1027
06280|강남구||남부순환로|Nambusunhwan-ro|0|2947||한보미도맨션|대치동||대치1동|511
06292|강남구||언주로30길|Eonju-ro 30-gil|0|56||타워팰리스|도곡동||도곡2동|467
06267|강남구||남부순환로|Nambusunhwan-ro|0|2814||도곡렉슬|도곡동||도곡1동|527
06028|강남구||압구정로|Apgujeong-ro|0|165||현대아파트|압구정동||압구정동|369-1
06062|강남구||도산대로|Dosan-daero|0|318|||논현동||논현2동|91
06040|강남구||논현로|Nonhyeon-ro|0|719|||논현동||논현1동|201-7
06303|강남구||개포로|Gaepo-ro|0|310|||개포동||개포4동|1220
06307|강남구||개포로|Gaepo-ro|0|623|||개포동||개포1동|산 7
06329|강남구||일원로|Irwon-ro|0|81|삼성서울병원|삼성서울병원|일원동||일원본동|50
07345|영등포구||63로|63-ro|0|50|한화생명|63빌딩|여의도동||여의동|60
07345|영등포구||63로|63-ro|0|10||여의도성모병원|여의도동||여의동|62
07326|영등포구||국제금융로|Gukjegeumyung-ro|0|10||서울국제금융센터|여의도동||여의동|23
07233|영등포구||의사당대로|Uisadang-daero|0|1||국회의사당|여의도동||여의동|1
07260|영등포구||당산로|Dangsan-ro|0|123||영등포구청|당산동3가||당산제1동|385
""",
    "부산광역시": """
48060|해운대구||APEC로|APEC-ro|0|55||벡스코|우동||우1동|1500
48059|해운대구||APEC로|APEC-ro|0|30|||우동||우1동|1497
48058|해운대구||센텀남대로|Centum nam-daero|0|35||신세계센텀시티|우동||우1동|1495
48099|해운대구||해운대해변로|Haeundaehaebyeon-ro|0|264|||우동||우1동|629
48120|해운대구||해운대로|Haeundae-ro|0|1082|||좌동||좌2동|1338
48940|중구||중앙대로|Jungang-daero|0|63||부산우체국|중앙동3가||중앙동|1-1
48942|중구||중앙대로|Jungang-daero|0|81|||중앙동4가||중앙동|53-1
48953|중구||광복로|Gwangbok-ro|0|72|||광복동2가||광복동|1-1
""",
    "대구광역시": """
41932|중구||약령길|Yangnyeong-gil|0|45||약령시한의약박물관|남성로||성내2동|51-1
41932|중구||약령길|Yangnyeong-gil|0|33|||남성로||성내2동|48
41931|중구||달구벌대로|Dalgubeol-daero|0|2077|||남성로||성내2동|1-1
41919|중구||큰장로|Keunjang-ro|0|20|||시장북로||성내3동|115
41919|중구||큰장로|Keunjang-ro|0|26|||시장북로||성내3동|104-2
41911|중구||공평로|Gongpyeong-ro|0|88||대구중구청|동인동1가||동인동|2-1
41939|중구||국채보상로|Gukchaebosang-ro|0|586|||동성로2가||성내1동|88-1
""",
    "경상남도": """
51716|창원시 마산합포구||3·15대로|3·15-daero|0|210||3·15의거기념탑|서성동||오동동|84-1
51716|창원시 마산합포구||3·15대로|3·15-daero|0|211||마산합포구청|서성동||오동동|85
51721|창원시 마산합포구||3·15대로|3·15-daero|0|88|||신포동1가||월영동|14-1
51737|창원시 마산합포구||3·15대로|3·15-daero|0|356|||산호동||산호동|495
51723|창원시 마산합포구||오동동로|Odongdong-ro|0|12|||오동동||오동동|190-1
51426|창원시 성산구||중앙대로|Jungang-daero|0|151||창원시청|용호동||용지동|7-1
51427|창원시 성산구||중앙대로|Jungang-daero|0|89|||중앙동||중앙동|97
51429|창원시 성산구||원이대로|Woni-daero|0|450|||중앙동||중앙동|89-3
""",
    "광주광역시": """
61945|서구||내방로|Naebang-ro|0|111||광주광역시청|치평동||상무1동|1200
61475|동구||충장로|Chungjang-ro|0|94|||충장로2가||충장동|15-1
62232|광산구||송정로|Songjeong-ro|0|8|||송정동||송정1동|830-6
""",
    "경기도": """
12736|광주시||행정타운로|Haengjeongtaun-ro|0|50||광주시청|송정동||광남1동|130
12751|광주시||경안로|Gyeongan-ro|0|20|||경안동||경안동|100-2
12777|광주시|곤지암읍=Gonjiam-eup|곤지암로|Gonjiam-ro|0|76||||곤지암리|곤지암읍|153-2
13803|과천시||관문로|Gwanmun-ro|0|69||과천시청|중앙동||중앙동|1-3
13818|과천시||별양로|Byeoryang-ro|0|12||과천주공4단지|별양동||별양동|1-1
""",
    "충청북도": """
27872|진천군|덕산읍=Deoksan-eup|정보화길|Jeongbohwa-gil|0|1||||두촌리|덕산읍|730
""",
    "강원특별자치도": """
24836|속초시||중앙로|Jungang-ro|0|183||속초시청|중앙동||중앙동|469-6
""",
}

# The buildings of the demonstration list (scripts/demo/workbench-list.txt), same columns as
# IN_DEPTH. They come after every other row, so the rows above keep their serial numbers and the
# delivery codes stay as they were. Three rows of that list stay unresolved on purpose: 대구
# 달구벌대로 2461 (a number beyond the road's buildings), 순천 장명로 30 (a number between two
# buildings) and 김천 혁신8로 77 (a road the sample does not hold).
DEMO_BUILDINGS = {
    "서울특별시": """
04524|중구||세종대로|Sejong-daero|0|110||서울특별시청|태평로1가||명동|31
03722|서대문구||연세로|Yonsei-ro|0|50|연세대학교|연세대학교|신촌동||신촌동|134
02841|성북구||안암로|Anam-ro|0|145|고려대학교|고려대학교|안암동5가||안암동|1
08826|관악구||관악로|Gwanak-ro|0|1|서울대학교|서울대학교|신림동||대학동|산 56-1
""",
    "부산광역시": """
48058|해운대구||센텀중앙로|Centum jungang-ro|0|79||센텀사이언스파크|우동||우1동|1470
46241|금정구||부산대학로63번길|Busandaehak-ro 63beon-gil|0|2|부산대학교|부산대학교|장전동||장전2동|30
""",
    "인천광역시": """
21984|연수구||송도과학로|Songdogwahak-ro|0|32||송도테크노파크IT센터|송도동||송도1동|7-50
""",
    "대전광역시": """
35208|서구||둔산로|Dunsan-ro|0|100||대전광역시청|둔산동||둔산1동|1420
34141|유성구||대학로|Daehak-ro|0|291|한국과학기술원|한국과학기술원|구성동||온천2동|373-1
""",
    "경기도": """
13487|성남시 분당구||판교역로|Pangyoyeok-ro|0|235||에이치스퀘어|삼평동||삼평동|681
10403|고양시 일산동구||중앙로|Jungang-ro|0|1275|||장항동||장항2동|866
16499|수원시 영통구||월드컵로|World Cup-ro|0|206|아주대학교|아주대학교|원천동||원천동|5
""",
    "강원특별자치도": """
24266|춘천시||중앙로|Jungang-ro|0|1||강원특별자치도청|봉의동||소양동|15
26493|원주시||시청로|Sicheong-ro|0|1|||무실동||무실동|1000
""",
    "충청북도": """
28501|청주시 상당구||상당로|Sangdang-ro|0|82||충청북도청|문화동||중앙동|89
""",
    "충청남도": """
31116|천안시 동남구||단대로|Dandae-ro|0|119|단국대학교|단국대학교|안서동||신안동|29
""",
    "전북특별자치도": """
54896|전주시 덕진구||백제대로|Baekje-daero|0|567|전북대학교|전북대학교|덕진동1가||덕진동|664-14
""",
    "전라남도": """
58128|나주시||전력로|Jeollyeok-ro|0|55|한국전력공사|한국전력공사|빛가람동||빛가람동|120
""",
    "경상북도": """
37701|포항시 남구||시청로|Sicheong-ro|0|1||포항시청|대잠동||대이동|900
""",
    "경상남도": """
51140|창원시 의창구||중앙대로|Jungang-daero|0|300||경상남도청|사림동||의창동|1
""",
    "제주특별자치도": """
63122|제주시||문연로|Munyeon-ro|0|6||제주특별자치도청|연동||연동|312-1
""",
}

# Deeper areas written as lists of places: 경기도 양평군 (읍, 면 and 리), 고양시 덕양구 (동 with
# numbered administrative dongs) and 세종특별자치시 (no district level).
YANGPYEONG = [
    # 읍면, English, 리, road, road in English, first postcode
    ("양평읍", "Yangpyeong-eup", "양근리", "양근로", "Yanggeun-ro", 12551),
    ("양평읍", "Yangpyeong-eup", "오빈리", "양평로", "Yangpyeong-ro", 12527),
    ("양평읍", "Yangpyeong-eup", "창대리", "물맑은길", "Mulmalgeun-gil", 12543),
    ("양평읍", "Yangpyeong-eup", "도곡리", "도곡길", "Dogok-gil", 12537),
    ("양평읍", "Yangpyeong-eup", "백안리", "백안길", "Baegan-gil", 12530),
    ("강상면", "Gangsang-myeon", "병산리", "강상로", "Gangsang-ro", 12566),
    ("강상면", "Gangsang-myeon", "교평리", "강남로", "Gangnam-ro", 12563),
    ("양서면", "Yangseo-myeon", "양수리", "양수로", "Yangsu-ro", 12503),
    ("양서면", "Yangseo-myeon", "양수리", "두물머리길", "Dumulmeori-gil", 12505),
    ("양서면", "Yangseo-myeon", "도곡리", "북한강로", "Bukhangang-ro", 12513),
    ("양서면", "Yangseo-myeon", "국수리", "국수길", "Guksu-gil", 12517),
    ("서종면", "Seojong-myeon", "문호리", "북한강로", "Bukhangang-ro", 12508),
    ("서종면", "Seojong-myeon", "수입리", "수입로", "Suip-ro", 12500),
    ("옥천면", "Okcheon-myeon", "옥천리", "옥천길", "Okcheon-gil", 12520),
    ("옥천면", "Okcheon-myeon", "아신리", "아신길", "Asin-gil", 12522),
    ("용문면", "Yongmun-myeon", "다문리", "용문로", "Yongmun-ro", 12578),
    ("용문면", "Yongmun-myeon", "광탄리", "용문로", "Yongmun-ro", 12576),
    ("용문면", "Yongmun-myeon", "신점리", "용문산로", "Yongmunsan-ro", 12589),
    ("지평면", "Jipyeong-myeon", "지평리", "지평의병로", "Jipyeonguibyeong-ro", 12590),
    ("개군면", "Gaegun-myeon", "공세리", "개군로", "Gaegun-ro", 12572),
]
DEOGYANG = [
    # legal dong, administrative dong, road, road in English, first postcode, complex or ""
    ("주교동", "주교동", "고양시청로", "Goyangsicheong-ro", 10464, ""),
    ("주교동", "주교동", "호국로", "Hoguk-ro", 10466, ""),
    ("성사동", "성사1동", "원당로", "Wondang-ro", 10459, "래미안휴레스트"),
    ("성사동", "성사2동", "성신로", "Seongsin-ro", 10462, ""),
    ("화정동", "화정1동", "화정로", "Hwajeong-ro", 10497, "은빛마을"),
    ("화정동", "화정2동", "화중로", "Hwajung-ro", 10491, "별빛마을"),
    ("행신동", "행신1동", "행신로", "Haengsin-ro", 10523, "무원마을"),
    ("행신동", "행신2동", "충장로", "Chungjang-ro", 10529, "햇빛마을"),
    ("행신동", "행신3동", "소원로", "Sowon-ro", 10538, "샘터마을"),
    ("토당동", "능곡동", "토당로", "Todang-ro", 10554, ""),
    ("삼송동", "삼송1동", "삼송로", "Samsong-ro", 10598, "삼송아이파크"),
    ("동산동", "삼송2동", "동송로", "Dongsong-ro", 10594, ""),
    ("지축동", "효자동", "지축로", "Jichuk-ro", 10583, ""),
    ("관산동", "관산동", "통일로", "Tongil-ro", 10240, ""),
    ("고양동", "고양동", "고양대로", "Goyang-daero", 10216, ""),
    ("원흥동", "흥도동", "권율대로", "Gwonyul-daero", 10547, ""),
]
SEJONG = [
    # 읍면 or "", English, legal dong or 리, administrative dong, road, road in English, postcode
    ("", "", "어진동", "도담동", "한누리대로", "Hannuri-daero", 30103, "정부세종청사"),
    ("", "", "보람동", "보람동", "한누리대로", "Hannuri-daero", 30151, "세종특별자치시청"),
    ("", "", "나성동", "나성동", "갈매로", "Galmae-ro", 30128, ""),
    ("", "", "도담동", "도담동", "도움1로", "Doum 1-ro", 30099, "도램마을"),
    ("", "", "아름동", "아름동", "보듬3로", "Bodeum 3-ro", 30061, "범지기마을"),
    ("", "", "종촌동", "종촌동", "도움3로", "Doum 3-ro", 30064, "가재마을"),
    ("", "", "고운동", "고운동", "누리로", "Nuri-ro", 30047, "가락마을"),
    ("", "", "대평동", "대평동", "금강보행교길", "Geumganbohaenggyo-gil", 30150, ""),
    ("조치원읍", "Jochiwon-eup", "원리", "조치원읍", "세종로", "Sejong-ro", 30015, ""),
    ("조치원읍", "Jochiwon-eup", "교리", "조치원읍", "군청로", "Guncheong-ro", 30010, ""),
    ("조치원읍", "Jochiwon-eup", "신안리", "조치원읍", "세종로", "Sejong-ro", 30016, ""),
    ("금남면", "Geumnam-myeon", "용포리", "금남면", "금남구즉로", "Geumnamgujeuk-ro", 30098, ""),
    ("연기면", "Yeongi-myeon", "세종리", "연기면", "세종로", "Sejong-ro", 30067, ""),
    ("전의면", "Jeonui-myeon", "읍내리", "전의면", "만세길", "Manse-gil", 30012, ""),
]

# Road ranges written by hand: postcode, province, district, eup/myeon, road, English,
# underground, from, to, kind (0 the address itself, 1 odd, 2 even, 3 all).
ROAD_RANGES = """
03170|서울특별시|종로구||새문안로|Saemunan-ro|0|1|99|1
03171|서울특별시|종로구||새문안로|Saemunan-ro|0|2|98|2
03190|서울특별시|종로구||종로|Jong-ro|1|1|99|3
06130|서울특별시|강남구||테헤란로|Teheran-ro|0|101|131|1
06133|서울특별시|강남구||테헤란로|Teheran-ro|0|100|132|2
06164|서울특별시|강남구||봉은사로|Bongeunsa-ro|0|524|0|0
06035|서울특별시|강남구||도산대로|Dosan-daero|0|101|199|1
06036|서울특별시|강남구||도산대로|Dosan-daero|0|100|198|2
06000|서울특별시|강남구||압구정로|Apgujeong-ro|0|1|99|3
07344|서울특별시|영등포구||63로|63-ro|0|1|9|3
48061|부산광역시|해운대구||APEC로|APEC-ro|0|1|29|1
51738|경상남도|창원시 마산합포구||3·15대로|3·15-daero|0|401|499|1
51739|경상남도|창원시 마산합포구||3·15대로|3·15-daero|0|400|498|2
12558|경기도|양평군|양평읍=Yangpyeong-eup|양근로|Yanggeun-ro|0|101|199|1
12559|경기도|양평군|양평읍=Yangpyeong-eup|양근로|Yanggeun-ro|0|100|198|2
12577|경기도|양평군|용문면=Yongmun-myeon|용문로|Yongmun-ro|0|500|700|3
10470|경기도|고양시 덕양구||고양대로|Goyang-daero|0|1601|1799|1
10471|경기도|고양시 덕양구||고양대로|Goyang-daero|0|1600|1798|2
30152|세종특별자치시|||한누리대로|Hannuri-daero|0|2200|2298|2
41933|대구광역시|중구||달구벌대로|Dalgubeol-daero|1|2000|2100|3
"""

# Lot ranges written by hand: postcode, province, district, dong (or 읍면), English, ri,
# mountain, administrative dong, from, to.
LOT_RANGES = """
03044|서울특별시|종로구|세종로|Sejongno||0|사직동|1|99
03173|서울특별시|종로구|세종로|Sejongno||0|사직동|100|299
03005|서울특별시|종로구|평창동|Pyeongchang-dong||1|평창동|1|99
06237|서울특별시|강남구|역삼동|Yeoksam-dong||0|역삼2동|1|99
06238|서울특별시|강남구|역삼동|Yeoksam-dong||1|역삼2동|1|99
06300|서울특별시|강남구|개포동|Gaepo-dong||1|개포1동|1|99
41930|대구광역시|중구|남성로|Namseong-ro||0|성내2동|1|99
41918|대구광역시|중구|시장북로|Sijangbuk-ro||0|성내3동|1|200
12583|경기도|양평군|용문면|Yongmun-myeon|신점리|1|용문면|1|300
12512|경기도|양평군|양서면|Yangseo-myeon|도곡리|0|양서면|300|599
12538|경기도|양평군|양평읍|Yangpyeong-eup|도곡리|0|양평읍|300|599
10233|경기도|고양시 덕양구|관산동|Gwansan-dong||1|관산동|1|199
30014|세종특별자치시||조치원읍|Jochiwon-eup|서창리|0|조치원읍|1|300
"""

# Post-office boxes: office, province, district, eup/myeon, first postcode, old postcode, ranges.
BOXES = [
    ("광화문우체국", "서울특별시", "종로구", "", 3154, "110600", [(1, 100), (101, 300)]),
    ("서울중앙우체국", "서울특별시", "중구", "", 4500, "100600", [(1, 200), (201, 500)]),
    ("강남우체국", "서울특별시", "강남구", "", 6100, "135600", [(1, 150), (151, 400)]),
    ("영등포우체국", "서울특별시", "영등포구", "", 7200, "150600", [(1, 100)]),
    ("부산우체국", "부산광역시", "중구", "", 48900, "600600", [(1, 200), (201, 400)]),
    ("해운대우체국", "부산광역시", "해운대구", "", 48100, "612600", [(1, 100)]),
    ("대구우체국", "대구광역시", "중구", "", 41900, "700600", [(1, 300)]),
    ("인천우체국", "인천광역시", "미추홀구", "", 22100, "402600", [(1, 150)]),
    ("광주우체국", "광주광역시", "동구", "", 61400, "501600", [(1, 150)]),
    ("대전우체국", "대전광역시", "중구", "", 34900, "301600", [(1, 150)]),
    ("울산우체국", "울산광역시", "남구", "", 44600, "680600", [(1, 100)]),
    ("세종우체국", "세종특별자치시", "", "", 30100, "339600", [(1, 100)]),
    ("수원우체국", "경기도", "수원시 팔달구", "", 16400, "440600", [(1, 200)]),
    ("고양우체국", "경기도", "고양시 덕양구", "", 10500, "412600", [(1, 100)]),
    ("양평우체국", "경기도", "양평군", "양평읍", 12550, "476800", [(1, 50)]),
    ("광주우체국", "경기도", "광주시", "", 12750, "464600", [(1, 50)]),
    ("춘천우체국", "강원특별자치도", "춘천시", "", 24300, "200600", [(1, 100)]),
    ("청주우체국", "충청북도", "청주시 상당구", "", 28700, "360600", [(1, 100)]),
    ("천안우체국", "충청남도", "천안시 동남구", "", 31100, "330600", [(1, 100)]),
    ("전주우체국", "전북특별자치도", "전주시 완산구", "", 55000, "560600", [(1, 100)]),
    ("목포우체국", "전라남도", "목포시", "", 58700, "530600", [(1, 80)]),
    ("포항우체국", "경상북도", "포항시 북구", "", 37700, "790600", [(1, 80)]),
    ("창원우체국", "경상남도", "창원시 성산구", "", 51400, "641600", [(1, 100)]),
    ("마산우체국", "경상남도", "창원시 마산합포구", "", 51700, "631600", [(1, 100)]),
    ("제주우체국", "제주특별자치도", "제주시", "", 63100, "690600", [(1, 100)]),
]


class Codes:
    """Deterministic administrative codes: districts, legal places, roads, buildings."""

    def __init__(self):
        self.district = {}
        self.place = {}
        self.road = {}
        self.serial = 0

    def district_code(self, prov_code, province, district):
        key = (province, district)
        if key not in self.district:
            n = sum(1 for k in self.district if k[0] == province)
            self.district[key] = prov_code * 1000 + 110 + 10 * n
        return self.district[key]

    def place_code(self, sgg, eup_myeon, dong, ri):
        key = (sgg, eup_myeon, dong, ri)
        if key not in self.place:
            n = sum(1 for k in self.place if k[0] == sgg)
            if eup_myeon:
                self.place[key] = sgg * 100000 + (250 + n) * 100 + 21
            else:
                self.place[key] = sgg * 100000 + (101 + n) * 100
        return self.place[key]

    def road_code(self, sgg, road):
        key = (sgg, road)
        if key not in self.road:
            n = sum(1 for k in self.road if k[0] == sgg)
            self.road[key] = sgg * 10000000 + 3000001 + 17 * n
        return self.road[key]

    def building(self, legal_code, mountain, lot_main, lot_sub):
        self.serial += 1
        return "%010d%d%04d%04d%06d" % (legal_code, 1 if mountain else 0, lot_main, lot_sub, self.serial)


def split_number(text):
    """'77-6' -> (77, 6); '산 12-3' -> (12, 3, mountain)."""
    mountain = text.startswith("산")
    text = text.replace("산", "").strip()
    main, _, sub = text.partition("-")
    return int(main), int(sub or 0), mountain


def split_eup_myeon(text):
    """'양평읍=Yangpyeong-eup' -> ('양평읍', 'Yangpyeong-eup')."""
    if not text:
        return "", ""
    name, _, english = text.partition("=")
    return name, english


class Sample:
    def __init__(self):
        self.codes = Codes()
        self.db = {p[0]: [] for p in PROVINCES}
        self.road_ranges = []
        self.lot_ranges = []
        self.boxes = []
        self.district_english = {}
        self.prov = {p[0]: p for p in PROVINCES}

    def db_row(self, postcode, province, district, eup_myeon, road, road_en, underground, number,
               bulk, building, dong, ri, admin, lot):
        prov = self.prov[province]
        em, em_en = split_eup_myeon(eup_myeon)
        sgg = self.codes.district_code(prov[2], province, district)
        legal = self.codes.place_code(sgg, em, dong, ri)
        b_main, b_sub, _ = split_number(number)
        l_main, l_sub, mountain = split_number(lot)
        serial = len(self.db[province]) + 1
        old = "%s%05d" % (prov[4], (postcode * 7 + serial) % 100000)
        self.db[province].append([
            "%05d" % postcode, province, prov[1], district, self.district_english[(province, district)],
            em, em_en, "%012d" % self.codes.road_code(sgg, road), road, road_en, underground,
            str(b_main), str(b_sub), self.codes.building(legal, mountain, l_main, l_sub), bulk, building,
            "%010d" % legal, dong or em, ri, admin, "1" if mountain else "0", str(l_main), "01", str(l_sub),
            old, "%03d" % (serial % 1000)])

    def districts(self):
        for province, _, _, _, _ in PROVINCES:
            for line in DISTRICTS[province].strip().splitlines():
                district, english, postcode, place, road, road_en = line.split("|")
                self.district_english[(province, district)] = english
                yield province, district, int(postcode), place, road, road_en

    def generic(self):
        """Eight buildings along the road of every district office, and ranges beyond them."""
        for i, (province, district, base, place, road, road_en) in enumerate(self.districts()):
            if "=" in place:
                em, ri = place.split(" ")
                dong = ""
            else:
                em, dong, ri = "", place, ""
            em_name = split_eup_myeon(em)[0]
            admin = ADMIN_OF.get((province, district, dong)) or ADMIN_OF.get((district, dong)) or dong or em_name
            office = (district.split(" ")[-1] if district else "세종특별자치시") + "청"
            for k in range(8):
                number = "%d" % (10 + 6 * k) if k != 3 else "%d-%d" % (10 + 6 * k, 2)
                lot = "%d-%d" % (100 + 13 * k, k) if k % 3 else "%d" % (100 + 13 * k)
                if k == 7 and em:
                    lot = "산 %d" % (20 + i % 50)
                name = office if k == 0 else GENERIC_NAMES[k]
                if name == "현대아파트":
                    name = APARTMENTS[i % len(APARTMENTS)]
                elif name == "주공아파트":
                    name = APARTMENTS[(i + 5) % len(APARTMENTS)]
                elif name == "상가":
                    name = (dong or ri) + "상가"
                self.db_row(base + k // 3, province, district, em, road, road_en, "0", number, "", name,
                            dong, ri, admin, lot)
            # Ranges beyond the buildings above: odd and even numbers, and the whole lot block.
            if i % 2 == 0:
                self.road_ranges.append([base + 3, province, district, em, road, road_en, "0", 101, 199, 1])
                self.road_ranges.append([base + 4, province, district, em, road, road_en, "0", 100, 198, 2])
            if i % 3 == 0:
                self.lot_ranges.append([base + 5, province, district, dong or em_name,
                                        em.split("=")[1] if em else "", ri, "0", admin, 500, 599])

    def table_rows(self, table):
        for province, text in table.items():
            for line in text.strip().splitlines():
                f = line.split("|")
                assert len(f) == 13, line
                self.db_row(int(f[0]), province, f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9],
                            f[10], f[11], f[12])

    def hand_written(self):
        self.table_rows(IN_DEPTH)
        halls = set()  # one village hall per ri
        for k, (em, em_en, ri, road, road_en, postcode) in enumerate(YANGPYEONG):
            for j in range(4):
                number = "%d" % (12 + 8 * j + k % 3)
                lot = "%d-%d" % (200 + 11 * j + k, j) if j else "%d" % (200 + k)
                if j == 3 and em != "양평읍":
                    lot = "산 %d-%d" % (40 + k, j)
                building = "%s마을회관" % ri[:-1] if j == 0 and (em, ri) not in halls else ""
                halls.add((em, ri))
                bulk = "양평군농업기술센터" if (k, j) == (5, 1) else ""
                self.db_row(postcode + j // 2, "경기도", "양평군", "%s=%s" % (em, em_en), road, road_en, "0",
                            number, bulk, building, "", ri, em, lot)
        for k, (dong, admin, road, road_en, postcode, complex_name) in enumerate(DEOGYANG):
            for j in range(6):
                number = "%d" % (55 + 8 * j + k)
                lot = "%d-%d" % (300 + 9 * j + k, j) if j % 2 else "%d" % (300 + 9 * j + k)
                if j == 5 and dong in ("관산동", "고양동"):
                    lot = "산 %d" % (10 + k)
                building = ""
                if complex_name and j < 3:
                    building = "%s%d단지" % (complex_name, j + 1)
                self.db_row(postcode + j // 3, "경기도", "고양시 덕양구", "", road, road_en, "0", number, "",
                            building, dong, "", admin, lot)
        for k, (em, em_en, place, admin, road, road_en, postcode, name) in enumerate(SEJONG):
            for j in range(5):
                number = "%d" % ((2130 if postcode == 30151 else 402 if postcode == 30103 else 10 + 10 * k)
                                 + 2 * j)
                lot = "%d-%d" % (500 + 7 * j + k, j) if j % 2 else "%d" % (500 + 7 * j + k)
                building = name if j == 0 else ("%s%d단지" % (name, j) if name.endswith("마을") else "")
                dong, ri = ("", place) if em else (place, "")
                self.db_row(postcode + j // 3, "세종특별자치시", "", "%s=%s" % (em, em_en) if em else "", road,
                            road_en, "0", number, "", building, dong, ri, admin, lot)

    def ranges(self):
        for line in ROAD_RANGES.strip().splitlines():
            f = line.split("|")
            self.road_ranges.append([int(f[0]), f[1], f[2], f[3], f[4], f[5], f[6], int(f[7]), int(f[8]),
                                     int(f[9])])
        for line in LOT_RANGES.strip().splitlines():
            f = line.split("|")
            self.lot_ranges.append([int(f[0]), f[1], f[2], f[3], f[4], f[5], f[6], f[7], int(f[8]),
                                    int(f[9])])

    def post_boxes(self):
        for office, province, district, em, postcode, old, spans in BOXES:
            for k, (first, last) in enumerate(spans):
                self.boxes.append(["%05d" % (postcode + k), province, district, em, office, str(first), "0",
                                   str(last), "0", old])

    def range_lines(self):
        for pc, province, district, em, road, road_en, under, first, last, kind in self.road_ranges:
            em_name, em_en = split_eup_myeon(em)
            yield "|".join(["%05d" % pc, province, self.prov[province][1], district,
                            self.district_english.get((province, district), ""), em_name, em_en, road,
                            road_en, under, str(first), "0", str(last), "0", str(kind)])

    def lot_lines(self):
        for pc, province, district, place, place_en, ri, mountain, admin, first, last in self.lot_ranges:
            yield "|".join(["%05d" % pc, province, self.prov[province][1], district,
                            self.district_english.get((province, district), ""), place, place_en, ri,
                            mountain, admin, str(first), "0", str(last), "0"])


def write(path, header, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(header + "\r\n")
        for line in lines:
            f.write(line + "\r\n")
    return len(lines)


def delivery_code(index, postcode):
    """Codes in the form 1A-01-001: delivery office, team and route."""
    office = int(postcode[:2]) % 9 + 1
    team = "ABCDEFGH"[int(postcode[2]) % 8]
    return "%d%s-%02d-%03d" % (office, team, int(postcode[3:]) % 40 + 1, index % 997 + 1)


def main():
    s = Sample()
    s.generic()
    s.hand_written()
    s.ranges()
    s.post_boxes()
    # Delivery codes for the postcodes of the rows above; the demonstration rows get none.
    postcodes = sorted({r[0] for rows in s.db.values() for r in rows})
    s.table_rows(DEMO_BUILDINGS)
    counts = {}
    for province, _, _, stem, _ in PROVINCES:
        name = "road_db_%02d_%s.txt" % (PROVINCES.index(s.prov[province]) + 1, stem)
        counts[name] = write(os.path.join(SOURCES, name), DB_HEADER, ["|".join(r) for r in s.db[province]])
    counts["range_road.txt"] = write(os.path.join(SOURCES, "range_road.txt"), ROAD_RANGE_HEADER,
                                     list(s.range_lines()))
    counts["range_lot.txt"] = write(os.path.join(SOURCES, "range_lot.txt"), LOT_RANGE_HEADER, list(s.lot_lines()))
    counts["po_box.txt"] = write(os.path.join(SOURCES, "po_box.txt"), BOX_HEADER, ["|".join(b) for b in s.boxes])
    picked = postcodes[::2]
    counts["delivery_codes.txt"] = write(os.path.join(DELIVERY, "delivery_codes.txt"), "우편번호|집배코드",
                                         ["%s|%s" % (pc, delivery_code(i, pc)) for i, pc in enumerate(picked)])
    for name, n in counts.items():
        print("%-28s %5d rows" % (name, n))


if __name__ == "__main__":
    main()
